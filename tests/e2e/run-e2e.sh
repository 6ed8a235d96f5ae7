#!/bin/sh
# Runs the end-to-end tests of the window in a real X session of their own: Xvfb with openbox,
# and a D-Bus session with the accessibility bus. Everything it starts is stopped again when
# it ends.
# usage: run-e2e.sh PATH-TO-TESSOVAR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/x-session.sh"
TESSOVAR_BIN=$(realpath "$1")
export TESSOVAR_BIN
trap x_session_stop EXIT
x_session_start

export XDG_RUNTIME_DIR="$x_session_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER
dbus-run-session -- sh "$here/in-session.sh" "$here"
