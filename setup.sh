#!/bin/sh
# Installs what is missing on a Debian 12 machine, builds, then runs the program
# ("sh setup.sh run") or every test ("sh setup.sh test").
set -eu
cd "$(dirname "$0")"
case "${1:-}" in
    run | test) ;;
    *) echo "usage: sh setup.sh run|test" >&2; exit 2 ;;
esac
sh tools/install-deps.sh
exec make "$1"
