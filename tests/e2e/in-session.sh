#!/bin/sh
# The part of run-e2e.sh that runs inside the D-Bus session: the accessibility bus, the window
# manager to test under when one is named (in place of the session's openbox), then the tests.
# usage: in-session.sh TEST-FOLDER [WINDOW-MANAGER-COMMAND] TEST-MODULE...
set -eu
. "$1/../../cmake/x-session.sh"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
wm=""
trap 'kill $bus $wm 2>/dev/null || true; wait $bus $wm 2>/dev/null || true' EXIT
cd "$1"
if [ -n "$2" ]; then
    $2 >"$XDG_RUNTIME_DIR/wm.log" 2>&1 &
    wm=$!
    TESSOVAR_WM_PID=$wm
    name=$(x_session_await_wm "$wm" "$XDG_RUNTIME_DIR/wm.log" "$2")
    echo "window manager: $name"
fi
shift 2
PYTHONWARNINGS=ignore::DeprecationWarning /usr/bin/python3 -m unittest -v "$@"
