#!/bin/sh
# Times the start-up of the Windows program against the Windows floor under Wine, on an X display
# of their own (Xvfb with openbox) and in a Wine prefix of their own, both stopped again at the
# end, with the first_frame of a Linux build; prints the medians beside the targets.
# usage: run-wine.sh WINDOWS-BUILD-DIRECTORY BUILD-DIRECTORY
set -eu
here=$(cd "$(dirname "$0")" && pwd)
windows=$(cd "$1" && pwd)
# At a raised scheduling priority where it is allowed, as run.sh runs the Linux benchmark.
renice -n -10 -p $$ >/dev/null 2>&1 || true
. "$here/../../cmake/x-session.sh"
. "$here/../../cmake/wine-session.sh"
trap 'wine_session_stop; x_session_stop' EXIT
trap 'exit 130' INT TERM
x_session_start
wine_session_start "$windows/wine"
python3 "$here/run_bench.py" --wine "$windows" "$2"
