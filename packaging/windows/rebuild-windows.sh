#!/bin/sh
# Rebuilds Tessovar's Windows program, and with --zip its zip, from the files published beside the
# zip, in the folder that holds them and this script: on Debian 12 with the packages the zip's
# README.txt names, and for the same bytes at the versions its BUILDINFO.txt lists. It checks the
# files it reads against SHA256SUMS, unpacks the program's source (tessovar-VERSION/) and, with
# that source's scripts, builds Qt from its Debian source as the program's own build does
# (packaging/windows/build-qt.sh: qtbase/ patched, built in qtbase-build/, installed into
# staging/qt), then the program against that Qt in build-windows/ (tessovar.exe, and with --zip
# the zip). Run again, it keeps what it unpacked, changed or not, builds what changed in Qt and
# relinks the program.
# usage: sh rebuild-windows.sh [--zip]
set -eu
case ${1:-} in
    "" | --zip) ;;
    *) echo "usage: sh rebuild-windows.sh [--zip]" >&2; exit 2 ;;
esac
folder=$(cd "$(dirname "$0")" && pwd)
cd "$folder"

# The one file of a kind that SHA256SUMS lists and that lies here: the program's source, or Qt's
# .dsc (dpkg-source checks the tarballs against its sums).
listed() { # PATTERN
    file=$(sed -n "s/^[0-9a-f]\{64\}  \($1\)\$/\1/p" SHA256SUMS)
    if [ -z "$file" ] || [ "$(echo "$file" | wc -l)" -ne 1 ] || [ ! -f "$file" ]; then
        echo "rebuild-windows: SHA256SUMS must list one file $1, lying beside it" >&2
        exit 1
    fi
    echo "$file"
}
archive=$(listed 'tessovar-[^ ]*-source\.tar\.gz')
listed 'qt6-base_[^ ]*\.dsc' >/dev/null
# Every file here that SHA256SUMS lists must have its sum; files it lists that are not here (the
# Debian package, when only the Windows files were taken) are not read.
sha256sum --check --ignore-missing --quiet SHA256SUMS
echo "rebuild-windows: the files beside SHA256SUMS have its sums"

source="$folder/${archive%-source.tar.gz}"
if [ ! -d "$source" ]; then
    rm -rf unpacking && mkdir unpacking
    tar -xzf "$archive" -C unpacking
    mv "unpacking/$(basename "$source")" "$source"
    rmdir unpacking
fi
# Qt's prefix is the last line the script prints, taken apart so that a Qt that fails to build
# stops this script (a pipeline's status would be tail's).
qt=$(sh "$source/packaging/windows/build-qt.sh" "$folder" "$folder")
qt=$(printf '%s\n' "$qt" | tail -n 1)
sh "$source/packaging/windows/build-windows.sh" --qt "$qt" "$folder/build-windows" OFF tessovar
if [ "${1:-}" = "--zip" ]; then
    sh "$source/packaging/windows/make-zip.sh" "$folder/build-windows"
fi
echo "$folder/build-windows/tessovar.exe"
