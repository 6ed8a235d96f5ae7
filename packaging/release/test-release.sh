#!/bin/sh
# Checks a release that packaging/release/make-release.sh wrote in DIST against another made from
# a second build of the same source in OTHER-DIST: the two hold the same files, byte for byte;
# SHA256SUMS names every other file once and each sum holds; the files are the Debian package,
# the zip, the program's source archive, the notes and every file the zip's read-me names beside
# it; and the version of the changelog stands in each file's name, in the package's Version, in
# the version details of the program in the zip and in the notes, which are its section of
# CHANGELOG.md.
# usage: sh packaging/release/test-release.sh DIST OTHER-DIST
set -eu
usage="usage: test-release.sh DIST OTHER-DIST"
here=$(cd "$(dirname "$0")/../.." && pwd)
dist=$(cd "${1:?$usage}" && pwd)
other=$(cd "${2:?$usage}" && pwd)
version=$(dpkg-parsechangelog -l "$here/packaging/debian/changelog" -SVersion)
passes=0
failures=0
check() {
    if eval "$2"; then echo "ok: $1"; passes=$((passes + 1))
    else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

files=$(cd "$dist" && ls | LC_ALL=C sort)
echo "$dist:" $files
check "both releases hold the same files" '[ "$(cd "$other" && ls | LC_ALL=C sort)" = "$files" ]'
for file in $files; do
    check "$file is the same in both, byte for byte" 'cmp -s "$dist/$file" "$other/$file"'
done

summed=$(sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS")
check "SHA256SUMS names every other file once" \
    '[ "$(printf "%s\n" "$summed" | LC_ALL=C sort)" = "$(printf "%s\n" "$files" | grep -vx SHA256SUMS)" ]'
check "every sum in SHA256SUMS holds" '(cd "$dist" && sha256sum --quiet -c SHA256SUMS)'

deb=tessovar_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
zip=tessovar-$version-windows-x86_64.zip
notes=tessovar-$version-release-notes.md
for file in "$deb" "$zip" "tessovar-$version-source.tar.gz" "$notes"; do
    check "$file is in the release" '[ -f "$dist/$file" ]'
done
# The read-me names the files of Qt's source and the program's beside the zip, indented.
readme=$(unzip -p "$dist/$zip" "tessovar-$version-windows-x86_64/README.txt" | tr -d '\r')
beside=$(printf "%s\n" "$readme" | sed -n 's/^    \([^ -][^ ]*\)$/\1/p' | sort -u)
check "the zip's read-me names Qt's .dsc and tarballs beside it" \
    '[ "$(printf "%s\n" "$beside" | grep -c -e "\.dsc$" -e "\.tar\.xz$")" -ge 3 ]'
for file in $beside; do
    check "$file, which the zip's read-me names beside it, is in the release" '[ -f "$dist/$file" ]'
done

check "the package's Version is $version" '[ "$(dpkg-deb --field "$dist/$deb" Version)" = "$version" ]'
unzip -p "$dist/$zip" "tessovar-$version-windows-x86_64/tessovar.exe" >"$scratch/tessovar.exe"
check "the program's version details give $version as the file's and the product's version" \
    '[ "$(strings -el "$scratch/tessovar.exe" | grep -cx "$version")" -ge 2 ]'
check "the notes are the section of $version in CHANGELOG.md" \
    '[ "$(cat "$dist/$notes")" = "$(sh "$here/packaging/release/release-notes.sh" "$version")" ] &&
     head -n 1 "$dist/$notes" | grep -q "^## $version "'
echo "release: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
