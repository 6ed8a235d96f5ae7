#!/bin/sh
# Runs the start-up and keystroke benchmarks on an X display of their own (Xvfb with openbox),
# stopped again at the end, and prints their medians beside the targets.
# usage: run.sh BUILD-DIRECTORY
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# A raised scheduling priority where it is allowed (as root), inherited by the X server, the
# window manager and every program measured alike, so that other jobs on a shared machine
# disturb the figures less.
renice -n -10 -p $$ >/dev/null 2>&1 || true
. "$here/../../cmake/x-session.sh"
trap x_session_stop EXIT
trap 'exit 130' INT TERM
x_session_start
python3 "$here/run_bench.py" "$1"
