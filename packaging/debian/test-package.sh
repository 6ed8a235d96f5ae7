#!/bin/sh
# Checks the Debian package that "make package" left in the build folder given as first
# argument: the same package built in the second folder is identical to it, byte for byte;
# lintian finds no error in it; its dependencies name the package of every library the
# program links, a font with Chinese glyphs and Qt's Chinese translations, and are all
# installed here; unpacked into a temporary root, its desktop entry and AppStream metadata
# pass their validators, and man finds its manual page in English and in Chinese; and the
# program it installs, started on a virtual X display, shows its window titled "Tessovar"
# and ends with status 0 when the window is closed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../cmake/x-session.sh"

usage="usage: test-package.sh BUILD-FOLDER SECOND-BUILD-FOLDER"
the_package() {
    set -- "$1"/tessovar_*.deb
    [ $# -eq 1 ] && [ -f "$1" ] || { echo "expected one tessovar_*.deb, found: $*" >&2; exit 1; }
    echo "$1"
}
deb=$(the_package "${1:?$usage}")
second_deb=$(the_package "${2:?$usage}")

passes=0
failures=0
pass() { echo "ok: $*"; passes=$((passes + 1)); }
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

root=$(mktemp -d)
compared=$(mktemp -d)
app=""
cleanup() {
    if [ -n "$app" ] && kill "$app" 2>/dev/null; then
        wait "$app" || true
    fi
    x_session_stop
    rm -rf "$root" "$compared"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== reproducibility"
# On a difference, what differs: the control fields, the list of files with their modes, owners
# and dates, then the files themselves.
unpack_for_comparison() {
    dpkg-deb --info "$1" >"$2.info"
    dpkg-deb --contents "$1" >"$2.contents"
    dpkg-deb --raw-extract "$1" "$2"
}
if cmp "$deb" "$second_deb"; then pass "built twice, the package is the same"
else
    unpack_for_comparison "$deb" "$compared/first"
    unpack_for_comparison "$second_deb" "$compared/second"
    diff "$compared/first.info" "$compared/second.info" >&2 || true
    diff "$compared/first.contents" "$compared/second.contents" >&2 || true
    diff -r "$compared/first" "$compared/second" >&2 || true
    fail "built twice, the packages differ: $deb $second_deb"
fi

echo "== lintian"
if lintian --fail-on error "$deb"; then pass "lintian reports no error"; else fail "lintian reports errors"; fi

echo "== dependencies"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
depends_on() { echo ", $depends," | grep -q ", $1[ ,]"; }
dpkg-deb --extract "$deb" "$root"
program="$root/usr/bin/tessovar"
[ -x "$program" ] || { echo "the package installs no /usr/bin/tessovar" >&2; exit 1; }
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    owner=$(dpkg-query --search "*/$multiarch/$library" | sed -n '1s/:.*//p')
    if [ -n "$owner" ] && depends_on "$owner"; then
        pass "$library: depends on $owner"
    else
        fail "$library is linked, but its package (${owner:-unknown}) is not among the dependencies"
    fi
done
chinese_fonts=$(fc-list --format '%{file}\n' :lang=zh-cn)
font_package=""
[ -n "$chinese_fonts" ] && for package in $(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'); do
    if dpkg-query --listfiles "$package" 2>/dev/null | grep -qxF "$chinese_fonts"; then
        font_package=$package
    fi
done
if [ -n "$font_package" ]; then pass "depends on $font_package for Chinese glyphs"
else fail "no dependency installs a font with Chinese (zh-cn) glyphs"; fi
translations=$(dpkg-query --search '*/qt6/translations/qt_zh_CN.qm' 2>/dev/null | sed -n '1s/:.*//p')
if [ -n "$translations" ] && depends_on "$translations"; then pass "depends on $translations for Qt's own texts in Chinese"
else fail "no dependency installs Qt's Chinese translations (qt_zh_CN.qm)"; fi
# apt plans nothing but the package itself when every dependency is installed at a fitting version.
plan=$(apt-get install --simulate --no-install-recommends "$(realpath "$deb")" 2>&1) || true
if [ "$(echo "$plan" | grep '^Inst ')" = "Inst tessovar ($(dpkg-deb --field "$deb" Version) local-deb [$(dpkg-deb --field "$deb" Architecture)])" ]; then
    pass "every dependency is installed"
else
    echo "$plan" >&2
    fail "installing the package would need more than the package itself"
fi

echo "== installed files"
desktop=$(find "$root/usr/share/applications" -name '*.desktop')
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
if [ "$(echo "$desktop" | wc -l)" -eq 1 ] && desktop-file-validate "$desktop"; then
    pass "desktop-file-validate $(basename "$desktop")"
else fail "desktop entry missing or invalid: $desktop"; fi
if appstreamcli validate --no-net "$metainfo"; then pass "appstreamcli validate"; else fail "appstreamcli validate"; fi
# validate-tree also checks that the metadata, the desktop entry and the icons fit together.
if appstreamcli validate-tree --no-net "$root"; then pass "appstreamcli validate-tree"; else fail "appstreamcli validate-tree"; fi
# The desktop entry's icon, as SVG and at every size rendered in data/icons/.
icon=$(sed -n 's/^Icon=//p' "$desktop")
icons="scalable/apps/$icon.svg"
for png in "$here"/../../data/icons/tessovar-*.png; do
    size=${png##*-}
    size=${size%.png}
    icons="$icons ${size}x${size}/apps/$icon.png"
done
for file in $icons; do
    if [ -s "$root/usr/share/icons/hicolor/$file" ]; then pass "icon $file"; else fail "no icon $file"; fi
done
if [ "$(sed -n 's/^Exec=//p' "$desktop")" = tessovar ]; then pass "the desktop entry starts tessovar"
else fail "the desktop entry's Exec is not tessovar"; fi
changelog_version=$(zcat "$root/usr/share/doc/tessovar/changelog.gz" | sed -n '1s/.*(\(.*\)).*/\1/p')
release_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
package_version=$(dpkg-deb --field "$deb" Version)
if [ "$changelog_version" = "$package_version" ] && [ "$release_version" = "$package_version" ]; then
    pass "changelog, metadata and package agree on version $package_version"
else fail "versions differ: package $package_version, changelog $changelog_version, metadata $release_version"; fi

echo "== manual pages"
# The Chinese page beside the English one: man finds each for a reader of its language, groff
# formats the Chinese one without a warning, and its whatis line (what apropos lists) is Chinese.
man_root="$root/usr/share/man"
for language_page in C:man1/tessovar.1.gz zh_CN:zh_CN/man1/tessovar.1.gz; do
    language=${language_page%%:*}
    page=$man_root/${language_page#*:}
    found=$(MANPATH="$man_root" man -L "$language" -w tessovar 2>&1) || true
    if [ "$found" = "$page" ]; then pass "man finds ${language_page#*:} for language $language"
    else fail "man -L $language finds '$found', not $page"; fi
done
zh_page="$man_root/zh_CN/man1/tessovar.1.gz"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$zh_page" 2>&1 >/dev/null) || true
if [ -z "$warnings" ]; then pass "groff formats the Chinese manual page without a warning"
else echo "$warnings" >&2; fail "groff warns about the Chinese manual page"; fi
whatis=$(LC_ALL=C.UTF-8 lexgrog "$zh_page" | sed -n 's/^[^:]*: "\(.*\)"$/\1/p')
if echo "$whatis" | LC_ALL=C.UTF-8 grep -qP '^tessovar - .*\p{Han}'; then pass "Chinese whatis line: $whatis"
else fail "the Chinese manual page's whatis line is '$whatis'"; fi

echo "== the installed program on a virtual X display"
x_session_start
QT_QPA_PLATFORM=xcb timeout 300 "$program" &
app=$!
window=$(x_session_find_tessovar)
if [ -n "$window" ]; then
    pass "window $window titled Tessovar is shown"
    xwininfo -id "$window" | grep -E 'geometry|Map State'
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
    if xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\""; then pass "WM_CLASS holds $wm_class, as the desktop entry says"
    else fail "WM_CLASS $(xprop -id "$window" WM_CLASS) does not hold the desktop entry's $wm_class"; fi
    if xprop -id "$window" _NET_WM_ICON | grep -q 'Icon ('; then pass "the window carries its icon"
    else fail "the window has no icon"; fi
    # wmctrl asks the window manager to close the window, which sends it WM_DELETE_WINDOW.
    wmctrl -i -c "$window"
else
    fail "no window titled Tessovar appeared"
    kill "$app" 2>/dev/null || true
fi
status=0
wait "$app" || status=$?
app=""
if [ "$status" -eq 0 ]; then pass "the program ended with status 0"; else fail "the program ended with status $status"; fi

echo "package: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
