#!/bin/sh
# Builds the Windows program and its zip again as another machine would, in FOLDER: from a copy
# of this clone in a folder whose name holds a blank, for a user with another home folder, and
# so another Qt cache, and another umask (077, where builds here run with 022). The Qt cache of
# that home is this one's Qt, linked: Qt's build is keyed by what it is built from, and none of
# the build machine's paths or modes end up in its libraries (packaging/windows/test-package.sh
# checks that), so a Qt built under that home would be the same. The copy's build folder is
# FOLDER/another clone/build-windows.
# usage: sh packaging/windows/build-windows-elsewhere.sh FOLDER
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
folder=$(cd "$1" && pwd)
clone="$folder/another clone"
home="$folder/another home"
# Qt's prefix is the last line the script prints, taken apart so that a Qt that fails to build
# stops this script (a pipeline's status would be tail's).
qt=$(sh "$here/packaging/windows/build-qt-windows.sh")
qt=$(printf '%s\n' "$qt" | tail -n 1)

rm -rf "$clone" "$home"
mkdir -p "$clone" "$home/.cache/tessovar"
ln -s "$qt" "$home/.cache/tessovar/$(basename "$qt")"
(cd "$here" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$clone")
(
    umask 077
    unset XDG_CACHE_HOME
    export HOME="$home"
    sh "$clone/packaging/windows/build-windows.sh" "$clone/build-windows" OFF tessovar
    sh "$clone/packaging/windows/make-zip.sh" "$clone/build-windows"
)
