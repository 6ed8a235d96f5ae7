#!/bin/sh
# The X display of cmake/x-session.sh keeps what it holds when its last client leaves, as when
# the window manager is ended before another is started: an X server resets by default then,
# and a client connecting meanwhile is turned away. A property set on the root window with no
# other client connected must still be there for the next client.
set -eu
. "$(dirname "$0")/../cmake/x-session.sh"
trap x_session_stop EXIT
x_session_start
kill "$x_session_wm"
wait "$x_session_wm" || true
xprop -root -f _TESSOVAR_KEPT 8s -set _TESSOVAR_KEPT yes
kept=$(xprop -root _TESSOVAR_KEPT)
if [ "$kept" != '_TESSOVAR_KEPT(STRING) = "yes"' ]; then
    echo "the display was reset when its last client left: $kept" >&2
    exit 1
fi
