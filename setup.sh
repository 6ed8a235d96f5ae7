#!/bin/sh
# Installs what is missing on a Debian 12 machine, builds, then runs the program
# ("sh setup.sh run", which needs only what builds and runs it) or every test ("sh setup.sh
# test", which also needs the tests' and the fuzz targets' tools).
set -eu
cd "$(dirname "$0")"
case "${1:-}" in
    run) sh tools/install-deps.sh run ;;
    test) sh tools/install-deps.sh run test fuzz ;;
    *) echo "usage: sh setup.sh run|test" >&2; exit 2 ;;
esac
exec make "$1"
