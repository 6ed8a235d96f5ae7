#!/bin/sh
# Runs the end-to-end tests of the window in a real X session of their own: Xvfb, a D-Bus
# session with the accessibility bus, and openbox as the window manager. Everything it
# starts is stopped again when it ends.
# usage: run-e2e.sh PATH-TO-TESSOVAR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
TESSOVAR_BIN=$(realpath "$1")
export TESSOVAR_BIN
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER
exec 3>&-
dbus-run-session -- sh "$here/in-session.sh" "$here"
