#!/bin/sh
# Checks the Windows zip: made twice, from two build folders, it comes out identical; it holds
# the program, the read-me and the licences; the program is a 64-bit Windows GUI program that
# imports only Windows' own DLLs (Qt, the C++ runtime and the threads library are inside it),
# with its icon, its version details for Explorer, Qt's translations and the window's fonts.
# usage: sh packaging/windows/test-package.sh BUILD-FOLDER OTHER-BUILD-FOLDER
set -eu
zip=$(ls "$1"/tessovar-*-windows-x86_64.zip)
other=$(ls "$2"/tessovar-*-windows-x86_64.zip)
exe="$1/tessovar.exe"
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
resources=$(wrestool -l "$exe")
check "an icon for Explorer" 'echo "$resources" | grep -q -e "--type=14"'
check "version details for Explorer" 'echo "$resources" | grep -q -e "--type=16" &&
    strings -el "$exe" | grep -qx "Tessovar" && strings -el "$exe" | grep -qx "tessovar.exe"'
check "Qt's Chinese translations and the two fonts inside" \
    '(names=$(strings -eb "$exe"); for f in qt_zh_CN.qm qtbase_zh_CN.qm qtmultimedia_zh_CN.qm DejaVuSans.ttf uming-subset.ttf; do
        printf "%s\n" "$names" | grep -qx "$f" || exit 1; done)'
echo "windows package: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
