#!/bin/sh
# Runs a test on an X display of its own (Xvfb with openbox) on Qt's xcb platform.
# usage: sh tests/on-x-display.sh COMMAND [ARGUMENT...]
set -eu
. "$(dirname "$0")/../cmake/x-session.sh"
trap x_session_stop EXIT
x_session_start
QT_QPA_PLATFORM=xcb "$@"
