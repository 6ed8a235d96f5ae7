#!/bin/sh
# Runs the start-up and keystroke benchmarks on an X display of their own (Xvfb with openbox),
# stopped again at the end, and prints their medians beside the targets.
# usage: run.sh BUILD-DIRECTORY
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../packaging/x-session.sh"
trap x_session_stop EXIT
trap 'exit 130' INT TERM
x_session_start
python3 "$here/run_bench.py" "$1"
