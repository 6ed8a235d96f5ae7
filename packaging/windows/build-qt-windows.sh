#!/bin/sh
# Finds in a cache outside the clone, or builds there the first time, the static Qt for Windows
# that the Windows program links, and prints its prefix on the last line: built by
# packaging/windows/build-qt.sh from Debian's source package of the host's Qt (the same 6.4 as the
# host's moc and rcc), fetched by apt-get, which checks it against Debian's signed index. The
# prefix is keyed by everything that decides what the build makes: the Qt version, the date it
# is dated by (packaging/windows/source-date.sh), the scripts that build Qt and gather its
# licences, with its configure options, the patches, the toolchain file, and the exact Debian
# versions of the cross compiler, binutils and MinGW-w64's runtime, of the host's moc and rcc, of
# CMake and of Ninja, so that changing or upgrading any of them builds anew; an unfinished build
# goes on where it stopped.
# usage: sh packaging/windows/build-qt-windows.sh
set -eu
windows=$(cd "$(dirname "$0")" && pwd)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessovar"

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
. "$windows/source-date.sh"
# The tools whose files or ways go into every library: the compilers with their libgcc and
# libstdc++, the assembler and linker, MinGW-w64's C runtime and threads library, and its headers
# (windows.h and the rest, which mingw-w64-x86-64-dev links to in mingw-w64-common, a package of
# its own that it requires in no particular version); the host's moc and rcc, which write Qt's
# generated code and resources; CMake and Ninja, which make and run the build's commands.
tool_versions=$(dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev mingw-w64-common \
    qt6-base-dev-tools cmake ninja-build)
key=$( { echo "$version"; echo "$SOURCE_DATE_EPOCH"; echo "$tool_versions"
    cat "$windows/build-qt.sh" "$windows/source-date.sh" "$windows/qt-attributions.py" \
        "$windows/mingw-w64-x86_64.cmake" "$windows"/qt-patches/*.patch; } | sha256sum | cut -c1-12)
prefix="$cache/qt-${version%%+*}-windows-x86_64-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source of the host's Qt, as fetched and checked against Debian's signed index.
work="$cache/work-$key"
mkdir -p "$work"
if [ ! -d "$work/download" ]; then
    if [ -z "$(apt-cache showsrc qt6-base 2>/dev/null)" ]; then
        sh "$windows/add-deb-src.sh"
    fi
    rm -rf "$work/download.partial" && mkdir "$work/download.partial"
    (cd "$work/download.partial" && apt-get source --download-only "qt6-base=$version" >/dev/null)
    mv "$work/download.partial" "$work/download"
fi
# Qt's prefix is the last line the script prints, taken apart so that a Qt that fails to build
# stops this script (a pipeline's status would be tail's).
qt=$(sh "$windows/build-qt.sh" "$work/download" "$work")
qt=$(printf '%s\n' "$qt" | tail -n 1)
echo "$tool_versions" >"$qt/tool-versions.txt"
touch "$qt/.complete"
rm -rf "$prefix"
mv "$qt" "$prefix"
cd "$cache" && rm -rf "$work"
echo "$prefix"
