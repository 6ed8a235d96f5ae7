#!/bin/sh
# The part of run-e2e.sh that runs inside the D-Bus session: the accessibility bus, then the tests.
set -eu
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
trap 'kill $bus 2>/dev/null || true; wait $bus 2>/dev/null || true' EXIT
cd "$1"
PYTHONWARNINGS=ignore::DeprecationWarning /usr/bin/python3 -m unittest -v test_window
