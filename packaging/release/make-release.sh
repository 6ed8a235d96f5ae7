#!/bin/sh
# Writes the folder DIST with every file a version publishes: the Debian package that
# "make package" left in DEB-FOLDER; the Windows zip in WINDOWS-FOLDER with what
# packaging/windows/add-sources.sh put beside it, the source of Qt and of the program, as the
# sums it wrote there name them; the version's notes, cut from CHANGELOG.md; and SHA256SUMS over
# them all. The files are copied as they are, so that two releases made from builds that came out
# the same are the same, byte for byte.
# usage: sh packaging/release/make-release.sh DIST DEB-FOLDER WINDOWS-FOLDER
set -eu
usage="usage: make-release.sh DIST DEB-FOLDER WINDOWS-FOLDER"
here=$(cd "$(dirname "$0")/../.." && pwd)
dist=${1:?$usage}
deb_folder=${2:?$usage}
build=$(cd "${3:?$usage}" && pwd)
. "$here/packaging/windows/build-cache.sh"

set -- "$deb_folder"/tessovar_"$version"_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "make-release.sh: expected one tessovar_${version}_*.deb in $deb_folder" >&2; exit 1; }
deb=$1
# What lies beside the zip, checked against its sums before it is published.
(cd "$build" && sha256sum --quiet -c SHA256SUMS) || { echo "make-release.sh: the sums in $build/SHA256SUMS do not hold" >&2; exit 1; }
beside=$(sed 's/^[0-9a-f]*  //' "$build/SHA256SUMS")

rm -rf "$dist"
mkdir -p "$dist"
cp "$deb" "$dist/"
for file in $beside; do
    cp "$build/$file" "$dist/"
done
sh "$here/packaging/release/release-notes.sh" "$version" >"$dist/tessovar-$version-release-notes.md"
cd "$dist"
# shellcheck disable=SC2046
sha256sum $(ls | LC_ALL=C sort) >SHA256SUMS
echo "$(pwd):"
ls
