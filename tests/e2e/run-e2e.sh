#!/bin/sh
# Runs end-to-end tests of the window in a real X session of their own: Xvfb with openbox, or
# with the window manager named, and a D-Bus session with the accessibility bus. Everything it
# starts is stopped again when it ends. The tests find the window manager's process in
# TESSOVAR_WM_PID.
# usage: run-e2e.sh PATH-TO-TESSOVAR WINDOW-MANAGER-COMMAND|"" TEST-MODULE...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../cmake/x-session.sh"
TESSOVAR_BIN=$(realpath "$1")
export TESSOVAR_BIN
wm=$2
shift 2
trap x_session_stop EXIT
x_session_start
TESSOVAR_WM_PID=$x_session_wm
export TESSOVAR_WM_PID
if [ -n "$wm" ]; then
    # openbox ends first: on its way out it clears the root window's _NET_SUPPORTED, which the
    # next window manager would have set already had it taken over from a running openbox.
    kill "$x_session_wm"
    wait "$x_session_wm" || true
fi

export XDG_RUNTIME_DIR="$x_session_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER WAYLAND_DISPLAY XDG_SESSION_TYPE
dbus-run-session -- sh "$here/in-session.sh" "$here" "$wm" "$@"
