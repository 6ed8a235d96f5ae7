#!/bin/sh
# Cross-builds the Windows program in BUILD-FOLDER against the static Qt for Windows that
# packaging/windows/build-qt-windows.sh makes (the first time) or finds in its cache: a release build,
# without X11, with or without the tests (TESTS is ON or OFF), and with any further options of the
# build (-DNAME=VALUE). One line per stage, with its time.
# usage: sh packaging/windows/build-windows.sh BUILD-FOLDER ON|OFF [-DNAME=VALUE...] TARGET...
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
tests=$2
shift 2
options=""
while [ $# -gt 0 ]; do
    case $1 in
        -D*) options="$options $1" ;;
        *) break ;;
    esac
    shift
done

stage_started=$(date +%s)
stage() {
    now=$(date +%s)
    echo "build-windows: $1 ($((now - stage_started)) s)"
    stage_started=$now
}

# Dated by the changelog, as the Debian package is: rcc then writes that date for every file it
# puts in the program, so that two builds give the same bytes.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/packaging/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
mkdir -p "$build"
# Qt's prefix is the last line the script prints, taken apart so that a Qt that fails to build
# stops this script (a pipeline's status would be tail's).
qt=$(sh "$here/packaging/windows/build-qt-windows.sh")
qt=$(printf '%s\n' "$qt" | tail -n 1)
stage "Qt for Windows in $qt"
# A folder configured against another Qt (one made before its cache's key changed) is configured
# afresh: CMake keeps the folders it found Qt's packages in, and would link that Qt still, while
# the zip's read-me and sources would be taken from this one.
fresh=""
if [ -f "$build/CMakeCache.txt" ] && [ "$(. "$here/packaging/windows/build-cache.sh" && echo "$qt")" != "$qt" ]; then
    fresh=--fresh
fi
cmake $fresh -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/packaging/windows/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DTESSOVAR_X11=OFF -DBUILD_TESTING="$tests" -DTESSOVAR_REQUIRE_ALL_TESTS="$tests" $options >/dev/null
stage "configured"
cmake --build "$build" -j "$(nproc)" --target "$@"
stage "built $*"
