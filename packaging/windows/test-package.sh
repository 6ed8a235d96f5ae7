#!/bin/sh
# Checks the Windows zip: made twice, the second time as another machine would make it
# (packaging/windows/build-windows-elsewhere.sh), it comes out identical; it holds the program,
# the read-me, BUILDINFO.txt and the licences; the read-me names the Qt inside and the options it
# was built with, as that Qt's own configuration shows them and as packaging/windows/build-qt.sh
# gives them, and the source beside the zip, which is there with its sums and is the Qt the
# program records, with the directions that rebuild it all; BUILDINFO.txt gives the version
# installed of every package whose files or tools went in, and the commit of the program's
# source; the packages the directions install are installed here; the program is a 64-bit
# Windows GUI program that imports only Windows' own DLLs (Qt, the C++ runtime and the threads
# library are inside it), and takes them from System32 only (its load configuration's
# DependentLoadFlags), with its icon, its version details for Explorer, Qt's translations and
# the window's fonts, and no path of the build machine inside it or in the Qt libraries it links.
# usage: sh packaging/windows/test-package.sh BUILD-FOLDER OTHER-BUILD-FOLDER
set -eu
source_folder=$(cd "$(dirname "$0")/../.." && pwd)
zip=$(ls "$1"/tessovar-*-windows-x86_64.zip)
other=$(ls "$2"/tessovar-*-windows-x86_64.zip)
exe="$1/tessovar.exe"
build_folder=$(cd "$1" && pwd)
qt=$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$1/CMakeCache.txt")
passes=0
failures=0
check() {
    if eval "$2"; then
        echo "ok: $1"
        passes=$((passes + 1))
    else
        echo "FAILED: $1"
        failures=$((failures + 1))
    fi
}

check "two builds give the same zip" 'cmp -s "$zip" "$other"'
name=$(basename "$zip" .zip)
expected="$name/
$name/BUILDINFO.txt
$name/README.txt
$name/licenses/
$name/licenses/LICENSE.txt
$name/licenses/Qt/
$name/licenses/Qt/GPL-3.0-only.txt
$name/licenses/Qt/LGPL-3.0-only.txt
$name/licenses/Qt/THIRD-PARTY.txt
$name/licenses/fonts/
$name/licenses/fonts/ARPHICPL.txt
$name/licenses/fonts/DejaVu.txt
$name/licenses/fonts/uming-subset.ttf
$name/licenses/mingw-w64.txt
$name/tessovar.exe"
check "the zip holds the program, the read-me and the licences" '[ "$(unzip -Z1 "$zip")" = "$expected" ]'
check "the zipped program is the one built" 'unzip -p "$zip" "$name/tessovar.exe" | cmp -s - "$exe"'
check "a 64-bit Windows GUI program" 'file -b "$exe" | grep -q "^PE32+ executable (GUI) x86-64"'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
check "no Qt, C++ runtime, libgcc or threads DLL imported" \
    '! echo "$imports" | grep -qi -e "^qt" -e "libstdc++" -e "libgcc" -e "winpthread"'
# The load configuration, read where the PE's directory 10 points: its Size that of the
# directory, and DependentLoadFlags (the WORD at 0x4E) LOAD_LIBRARY_SEARCH_SYSTEM32 alone, so that
# Windows takes every DLL imported from System32 and none from the program's folder.
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
image_base=$(printf '%s\n' "$headers" | sed -n 's/^ImageBase\s*//p')
load_config_entry=$(printf '%s\n' "$headers" | sed -n 's/^Entry a \([0-9a-f]*\) \([0-9a-f]*\) Load Configuration Directory$/\1 \2/p')
load_config_rva=0x${load_config_entry% *}
load_config_size=0x${load_config_entry#* }
load_config=""
if [ "$((load_config_rva))" -ne 0 ]; then
    start=$((0x$image_base + load_config_rva))
    load_config=$(x86_64-w64-mingw32-objdump -s --start-address=$start --stop-address=$((start + load_config_size)) "$exe" |
        sed -n 's/^ [0-9a-f]\{8,\} \(.\{35\}\).*/\1/p' | tr -d ' \n')
fi
echo "load configuration: $load_config_size bytes at $load_config_rva"
load_config_value() { # OFFSET BYTES: the little-endian number there
    value=0
    byte=$(($1 + $2))
    while [ "$byte" -gt $(($1)) ]; do
        byte=$((byte - 1))
        value=$((value * 256 + 0x$(printf '%s' "$load_config" | cut -c$((2 * byte + 1))-$((2 * byte + 2)))))
    done
    echo "$value"
}
check "a load configuration as long as its directory, with DependentLoadFlags" \
    '[ "${#load_config}" -ge $((2 * 0x50)) ] && [ "$(load_config_value 0 4)" -eq "$((load_config_size))" ]'
check "the imports taken from System32 only (DependentLoadFlags LOAD_LIBRARY_SEARCH_SYSTEM32)" \
    '[ "${#load_config}" -ge $((2 * 0x50)) ] && [ "$(load_config_value 0x4E 2)" -eq $((0x800)) ]'
resources=$(wrestool -l "$exe")
check "an icon for Explorer" 'echo "$resources" | grep -q -e "--type=14"'
check "version details for Explorer" 'echo "$resources" | grep -q -e "--type=16" &&
    strings -el "$exe" | grep -qx "Tessovar" && strings -el "$exe" | grep -qx "tessovar.exe"'
check "Qt's Chinese translations and the two fonts inside" \
    '(names=$(strings -eb "$exe"); for f in qt_zh_CN.qm qtbase_zh_CN.qm qtmultimedia_zh_CN.qm DejaVuSans.ttf uming-subset.ttf; do
        printf "%s\n" "$names" | grep -qx "$f" || exit 1; done)'

# The read-me's Qt: the Debian source of this machine's Qt, and two lists of options (Chinese and
# English) equal to the script's, each feature set as the built Qt's configuration headers say.
readme=$(unzip -p "$zip" "$name/README.txt" | tr -d '\r')
options=$(sh "$source_folder/packaging/windows/build-qt.sh" --options)
check "the read-me names the Debian source of Qt" \
    'printf "%s\n" "$readme" | grep -qF "$(dpkg-query -W -f="qt6-base \${Version}" qt6-base-dev)"'
check "the read-me lists Qt's configure options as packaging/windows/build-qt.sh gives them" \
    '[ "$(printf "%s\n" "$readme" | sed -n "s/^    \(-D.*\)/\1/p")" = "$(printf "%s\n%s\n" "$options" "$options" | grep "^-D")" ]'
# What the built Qt records of each feature: its configuration headers (QT_FEATURE_name 1 or
# -1) and qmake's lists; a module switched off (sql, network...) has no CMake package, and a
# system library switched off has Qt's bundled copy in its place.
recorded=$( { find "$qt/include" -name "qt*-config*.h" -exec sed -n 's/^#define QT_FEATURE_\([a-z0-9_]*\) 1$/\1=ON/p; s/^#define QT_FEATURE_\([a-z0-9_]*\) -1$/\1=OFF/p' {} +
    sed -n 's/^QT\.[a-z_]*\.enabled_features *+*= *//p' "$qt"/mkspecs/*.pri | tr ' -' '\n_' | sed '/^$/d; s/$/=ON/'
    sed -n 's/^QT\.[a-z_]*\.disabled_features *+*= *//p' "$qt"/mkspecs/*.pri | tr ' -' '\n_' | sed '/^$/d; s/$/=OFF/'
} | sort -u)
feature_set() { # -DFEATURE_name=ON|OFF
    setting=${1#-DFEATURE_}
    name=${setting%%=*}
    if printf "%s\n" "$recorded" | grep -q "^$name="; then
        printf "%s\n" "$recorded" | grep -qx "$setting"
    else
        case $setting in
        system_*=OFF) ls -d "$qt"/lib/cmake/Qt6Bundled* | grep -qi "Bundled${name#system_}\$" ;;
        *=OFF) ! ls -d "$qt"/lib/cmake/Qt6* | grep -qix ".*/Qt6$name" ;;
        *) false ;;
        esac
    fi
}
check "every feature the read-me names is set so in the Qt linked" \
    '(for option in $(printf "%s\n" "$options" | grep "^-DFEATURE_"); do feature_set "$option" || { echo "$option"; exit 1; }; done)'

# BUILDINFO.txt: an entry for each Debian package whose files or tools went into the zip, with the
# version installed now; a package missing, or a version other than this machine's, fails. The
# program's source is of the commit checked out, or of none when the tree has changes not
# committed.
buildinfo=$(unzip -p "$zip" "$name/BUILDINFO.txt" | tr -d '\r')
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
check "BUILDINFO.txt gives Qt's source as this machine's Qt" \
    'printf "%s\n" "$buildinfo" | grep -qx "qt6-base $qt_version: .*"'
for package in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    mingw-w64-x86-64-dev mingw-w64-common qt6-base-dev-tools cmake ninja-build qt6-translations-l10n fonts-dejavu-core \
    fonts-arphic-uming python3-fonttools zip; do
    check "BUILDINFO.txt gives the version of $package installed" \
        'printf "%s\n" "$buildinfo" | grep -qx "$(dpkg-query -W -f="\${Package} \${Version}" "$package"): .*"'
done

version=${name#tessovar-}
version=${version%-windows-x86_64}
if [ -z "$(git -C "$source_folder" status --porcelain)" ]; then
    source_commit="of commit $(git -C "$source_folder" rev-parse HEAD)"
else
    source_commit="with changes not committed"
fi
source_entry="tessovar $version: the program's source, as beside the zip, $source_commit"
check "BUILDINFO.txt gives the commit of the program's source" 'printf "%s\n" "$buildinfo" | grep -qxF "$source_entry"'

# The source beside the zip: every file the read-me names is there, with the sums of
# SHA256SUMS; Debian's tarballs are those its .dsc names; the Qt the .dsc and the build script
# give is the one the program records (its version, and its configure options, one a line); the
# program's source is the commit checked out.
beside=$(printf "%s\n" "$readme" | sed -n 's/^    \([^ -][^ ]*\)$/\1/p' | sort -u)
check "the read-me names Qt's .dsc, tarballs and patch" \
    '[ "$(printf "%s\n" "$beside" | grep -c -e "\.dsc$" -e "\.tar\.xz$" -e "\.patch$")" -ge 4 ]'
source_archive=$(basename "$zip" -windows-x86_64.zip)-source.tar.gz
check "the read-me names the program's source archive, the directions and SHA256SUMS" \
    '(for file in "$source_archive" rebuild-windows.sh SHA256SUMS; do printf "%s\n" "$readme" | grep -qF "$file" || exit 1; done)'
# The packages the directions install, as Debian 12 names them: each is installed here.
directions_packages=$(printf "%s\n" "$readme" | sed -n 's/^    sudo apt-get install //p' | tr ' ' '\n' | sort -u)
check "the read-me's directions install packages this machine has" \
    '[ -n "$directions_packages" ] && (for package in $directions_packages; do
        dpkg-query -W -f="\${Status}" "$package" 2>/dev/null | grep -q "install ok installed" || { echo "$package"; exit 1; }; done)'
check "SHA256SUMS covers the zip and every file beside it, and each sum holds" \
    '(cd "$build_folder" && for file in $(basename "$zip") "$source_archive" rebuild-windows.sh $beside; do grep -q "  $file\$" SHA256SUMS || exit 1; done &&
        sha256sum --quiet -c SHA256SUMS)'
dsc=$(ls "$build_folder"/qt6-base_*.dsc)
check "Debian's tarballs beside the zip are those its .dsc names" \
    '(cd "$build_folder" && sed -n "/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)/\1  \2/p" "$dsc" | sha256sum --quiet -c -)'
recorded_qt=$(strings -a -n 3 "$exe" | awk '/^qt6-base [0-9]/ { on = 1 } on && !/^(qt6-base |-D)/ { exit } on')
check "the program records the Qt of the .dsc beside the zip" \
    '[ "$(printf "%s\n" "$recorded_qt" | head -n 1)" = "qt6-base $(sed -n "s/^Version: //p" "$dsc")" ]'
check "the program records the options of the build script" \
    '[ "$(printf "%s\n" "$recorded_qt" | tail -n +2)" = "$(printf "%s\n" "$options" | grep "^-D")" ]'
# With changes not committed, the archive's files are compared with the clone's as Git hashes
# them: the tree of the archive unpacked, and the tree add-sources.sh archived, of every file
# that is not ignored, each as it stands.
archive_tree() {
    (scratch=$(mktemp -d) && trap 'rm -rf "$scratch"' EXIT &&
        gzip -dc "$build_folder/$source_archive" | tar -xf - -C "$scratch" && git init -q "$scratch/hash" &&
        git --git-dir="$scratch/hash/.git" --work-tree="$scratch/${source_archive%-source.tar.gz}" add -A &&
        git --git-dir="$scratch/hash/.git" write-tree)
}
clone_tree() {
    (scratch=$(mktemp -d) && trap 'rm -rf "$scratch"' EXIT && cd "$source_folder" &&
        GIT_INDEX_FILE="$scratch/index" git add -A && GIT_INDEX_FILE="$scratch/index" git write-tree)
}
check "the program's source archive is of the commit checked out, or holds the changes not committed" \
    '(if [ -z "$(git -C "$source_folder" status --porcelain)" ]; then
          [ "$(gzip -dc "$build_folder/$source_archive" | git get-tar-commit-id)" = "$(git -C "$source_folder" rev-parse HEAD)" ]
      else archived=$(archive_tree) && cloned=$(clone_tree) && [ "$archived" = "$cloned" ]; fi)'

# Paths of this machine: its home, the clone, the build folder and Qt's cache (where Qt was built).
qt_cache=$(dirname "$qt")
machine_paths() {
    grep -F -e "$HOME/" -e "$source_folder" -e "$build_folder" -e "$qt_cache" -e "/tmp/"
}
check "no path of the build machine in the program" \
    '! { strings -a "$exe"; strings -a -el "$exe"; } | machine_paths'
check "Qt's prefix in the program is the neutral /qt" 'strings -a "$exe" | grep -qx "qt_prfxpath=/qt"'
check "no path of the build machine in Qt's libraries" \
    '! find "$qt/lib" "$qt/plugins" -name "*.a" -exec strings -a {} + | machine_paths'
echo "windows package: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
