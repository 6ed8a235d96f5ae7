#!/bin/sh
# Installs what is missing on a Debian 12 machine, builds, then runs the program
# ("sh setup.sh run", which needs only what builds and runs it) or every test ("sh setup.sh
# test", which also needs the tests', the Windows build's and the fuzz targets' tools, and
# installs the workflow files' validator from npm), or makes the Windows program and its zip
# ("sh setup.sh windows").
set -eu
cd "$(dirname "$0")"
case "${1:-}" in
    run) sh packaging/debian/install-deps.sh run ;;
    test) sh packaging/debian/install-deps.sh run test windows fuzz && sh tests/windows/add-locale.sh &&
          npm ci --prefix tests/workflows --no-audit --no-fund ;;
    windows) sh packaging/debian/install-deps.sh run windows ;;
    *) echo "usage: sh setup.sh run|test|windows" >&2; exit 2 ;;
esac
case "$1" in
    windows) exec make package-windows ;;
    *) exec make "$1" ;;
esac
