#!/bin/sh
# The part of run-e2e.sh that runs inside the D-Bus session: the accessibility bus, the window
# manager to test under when one is named (in place of the session's openbox), then the tests.
# usage: in-session.sh TEST-FOLDER [WINDOW-MANAGER-COMMAND] TEST-MODULE...
set -eu
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
wm=""
trap 'kill $bus $wm 2>/dev/null || true; wait $bus $wm 2>/dev/null || true' EXIT
cd "$1"
if [ -n "$2" ]; then
    $2 >"$XDG_RUNTIME_DIR/wm.log" 2>&1 &
    wm=$!
    tries=0
    until name=$(wmctrl -m 2>/dev/null | sed -n 's/^Name: //p') && [ -n "$name" ]; do
        tries=$((tries + 1))
        if ! kill -0 "$wm" 2>/dev/null || [ "$tries" -gt 300 ]; then
            cat "$XDG_RUNTIME_DIR/wm.log" >&2
            echo "$2 did not take over the display" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "window manager: $name"
fi
shift 2
PYTHONWARNINGS=ignore::DeprecationWarning /usr/bin/python3 -m unittest -v "$@"
