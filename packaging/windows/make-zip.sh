#!/bin/sh
# Makes BUILD-FOLDER/tessovar-VERSION-windows-x86_64.zip from the Windows build there: the
# program, a short read-me in Chinese and English, the licences of everything inside the program,
# and BUILDINFO.txt, the exact Debian versions of every package whose files went into the zip, or
# whose tools made them, and the commit the program's source is of.
# Every file is dated by the changelog and the archive lists them in a fixed order, so that the
# same build gives the same archive.
# usage: sh packaging/windows/make-zip.sh BUILD-FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/build-cache.sh"
name="tessovar-$version-windows-x86_64"
stage="$build/zip/$name"
epoch=$(dpkg-parsechangelog -l "$here/../debian/changelog" -STimestamp)

rm -rf "$build/zip" "$build/$name.zip"
mkdir -p "$stage/licenses/Qt" "$stage/licenses/fonts"
cp "$build/tessovar.exe" "$stage/"
# The read-me names the Qt inside, the options it was built with, as recorded in its prefix, and
# the files of its source and of the program's that lie beside the zip.
qt_source=$(head -n 1 "$qt/configure-options.txt")
qt_version=${qt_source#qt6-base }
tail -n +2 "$qt/configure-options.txt" | sed 's/^/    /' >"$build/zip/qt-options.txt"
(cd "$qt/source" && ls | sed 's/^/    /') >"$build/zip/qt-files.txt"
sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/${qt_version%%+*}/" -e "s/@QT_SOURCE@/$qt_source/" \
    -e "/^@QT_OPTIONS@\$/{r $build/zip/qt-options.txt" -e "d}" \
    -e "/^@QT_FILES@\$/{r $build/zip/qt-files.txt" -e "d}" "$here/README.txt" | sed 's/$/\r/' >"$stage/README.txt"
# The commit the program's source is of: in the source archive beside the zip, as git archive
# wrote it into source-commit.txt (.gitattributes); in a clone, the commit checked out, unless the
# tree has changes not committed, which the archive then holds (packaging/windows/add-sources.sh).
source_commit() {
    recorded=$(cat "$here/source-commit.txt")
    if printf '%s\n' "$recorded" | grep -qx '[0-9a-f]\{40\}'; then
        echo "of commit $recorded"
    elif git -C "$here" rev-parse -q --verify HEAD >/dev/null 2>&1 && [ -z "$(git -C "$here" status --porcelain)" ]; then
        echo "of commit $(git -C "$here" rev-parse HEAD)"
    else
        echo "with changes not committed"
    fi
}
# Each file that went into the zip, found in the Debian package that holds it: the toolchain that
# built the program and its Qt (the compilers with libgcc and libstdc++, binutils, MinGW-w64's
# runtime and headers), Qt's source, the host tools that made the program's code and resources
# from it, CMake and Ninja, which ran the builds of Qt and of the program, Qt's translations, the
# fonts, the font subsetter, and zip.
cache_entry() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake)
python=$(cache_entry TESSOVAR_PYTHON)
inputs="$compiler the C++ compiler, with libstdc++ linked into the program
$("$compiler" -print-libgcc-file-name) libgcc, linked into the program
$(cache_entry CMAKE_LINKER) the assembler and linker
$("$compiler" -print-file-name=libmsvcrt.a) MinGW-w64's C runtime and threads library
$(echo '#include <windows.h>' | "$compiler" -x c++ -E - | sed -n 's/^# [0-9]* "\(.*\/windows\.h\)".*/\1/p' | head -n 1) MinGW-w64's headers
/usr/lib/qt6/libexec/rcc Qt's moc, rcc and uic, run on the build machine
$(cache_entry CMAKE_COMMAND) CMake, which configured the builds of Qt and of the program
$(cache_entry CMAKE_MAKE_PROGRAM) Ninja, which ran them
$(cache_entry QT_HOST_PATH)/share/qt6/translations/qtbase_zh_CN.qm Qt's Chinese translations
$(cache_entry TESSOVAR_DEJAVU_SANS) DejaVu Sans
$(cache_entry TESSOVAR_UMING) AR PL UMing, of which the program carries a subset
$("$python" -c 'import fontTools; print(fontTools.__file__)') fontTools, which made the subset
$(command -v zip) zip, which made this archive"
{
    echo "Tessovar $version for Windows (64-bit): what it was built from"
    echo
    echo "Built on Debian 12 with these versions of its packages. Built from the same source with the"
    echo "same versions, on any machine, the zip comes out the same, byte for byte."
    echo
    echo "qt6-base $qt_version: Qt's source, as beside the zip"
    echo "tessovar $version: the program's source, as beside the zip, $(source_commit)"
} >"$build/zip/buildinfo.txt"
echo "$inputs" | while read -r file what; do
    package=$(dpkg-query -S "$(realpath -e "$file")" | sed -n '1s/:.*//p')
    [ -n "$package" ] || { echo "make-zip.sh: no Debian package holds $file" >&2; exit 1; }
    echo "$(dpkg-query -W -f='${Package} ${Version}' "$package"): $what"
done >"$build/zip/packages.txt"
awk '!seen[$1]++' "$build/zip/packages.txt" >>"$build/zip/buildinfo.txt"
sed 's/$/\r/' "$build/zip/buildinfo.txt" >"$stage/BUILDINFO.txt"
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
