#!/bin/sh
# Makes BUILD-FOLDER/tessovar-VERSION-windows-x86_64.zip from the Windows build there: the
# program, a short read-me in Chinese and English, and the licences of everything inside the
# program. Every file is dated by the changelog and the archive lists them in a fixed order,
# so that the same build gives the same archive.
# usage: sh packaging/windows/make-zip.sh BUILD-FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
qt=$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")
name="tessovar-$version-windows-x86_64"
stage="$build/zip/$name"
epoch=$(dpkg-parsechangelog -l "$here/../debian/changelog" -STimestamp)

rm -rf "$build/zip" "$build/$name.zip"
mkdir -p "$stage/licenses/Qt" "$stage/licenses/fonts"
cp "$build/tessovar.exe" "$stage/"
# The read-me names the Qt inside and the options it was built with, as recorded in its prefix.
qt_source=$(head -n 1 "$qt/configure-options.txt")
qt_version=${qt_source#qt6-base }
tail -n +2 "$qt/configure-options.txt" | sed 's/^/    /' >"$build/zip/qt-options.txt"
sed -e "s/@VERSION@/$version/" -e "s/@QT_VERSION@/${qt_version%%+*}/" -e "s/@QT_SOURCE@/$qt_source/" \
    -e "/^@QT_OPTIONS@\$/{r $build/zip/qt-options.txt" -e "d}" "$here/README.txt" | sed 's/$/\r/' >"$stage/README.txt"
cp "$here/../../LICENSE" "$stage/licenses/LICENSE.txt"
cp "$qt/licenses/LICENSES/LGPL-3.0-only.txt" "$qt/licenses/LICENSES/GPL-3.0-only.txt" \
    "$qt/licenses/THIRD-PARTY.txt" "$stage/licenses/Qt/"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/licenses/fonts/DejaVu.txt"
cp /usr/share/doc/fonts-arphic-uming/copyright "$stage/licenses/fonts/ARPHICPL.txt"
cp "$build/uming-subset.ttf" "$stage/licenses/fonts/"

# Modes and dates the same whatever the umask and the time of the build.
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$epoch" {} +
(cd "$build/zip" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$build/$name.zip")
echo "$build/$name.zip"
