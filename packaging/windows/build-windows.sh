#!/bin/sh
# Cross-builds the Windows program in BUILD-FOLDER against the static Qt for Windows that
# packaging/windows/build-qt-windows.sh makes (the first time) or finds in its cache, or with --qt
# against the Qt installed in QT-PREFIX (as packaging/windows/build-qt.sh installs it): a release
# build, without X11, with or without the tests (TESTS is ON or OFF), and with any further
# options of the build (-DNAME=VALUE). One line per stage, with its time.
# usage: sh packaging/windows/build-windows.sh [--qt QT-PREFIX] BUILD-FOLDER ON|OFF [-DNAME=VALUE...] TARGET...
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
windows="$here/packaging/windows"
qt=""
if [ "$1" = "--qt" ]; then
    qt=$(cd "$2" && pwd)
    shift 2
fi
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

. "$windows/source-date.sh"
mkdir -p "$build"
# Qt's prefix is the last line the script prints, taken apart so that a Qt that fails to build
# stops this script (a pipeline's status would be tail's).
if [ -z "$qt" ]; then
    qt=$(sh "$windows/build-qt-windows.sh")
    qt=$(printf '%s\n' "$qt" | tail -n 1)
fi
stage "Qt for Windows in $qt"
# Built by Ninja, as Qt is, so that one build tool, the one BUILDINFO.txt names, runs both
# builds. A folder configured by another generator, or against another Qt (one made before its
# cache's key changed), is configured afresh: CMake keeps the folders it found Qt's packages in,
# and would link that Qt still, while the zip's read-me and sources would be taken from this one.
fresh=""
if [ -f "$build/CMakeCache.txt" ] && { ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$build/CMakeCache.txt" ||
    [ "$(. "$windows/build-cache.sh" && echo "$qt")" != "$qt" ]; }; then
    fresh=--fresh
fi
cmake $fresh -G Ninja -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$windows/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DTESSOVAR_X11=OFF -DBUILD_TESTING="$tests" -DTESSOVAR_REQUIRE_ALL_TESTS="$tests" $options >/dev/null
stage "configured"
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$@"
stage "built $*"
