#!/bin/sh
# The part of run-e2e.sh that runs inside the D-Bus session.
set -eu
here="$1"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $bus 2>/dev/null || true; wait $wm $bus 2>/dev/null || true' EXIT
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
cd "$here"
PYTHONWARNINGS=ignore::DeprecationWarning /usr/bin/python3 -m unittest -v test_window
