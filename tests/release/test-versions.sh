#!/bin/sh
# The version of a release and its date stand in six places, which must agree: the project's
# version in CMakeLists.txt (given as argument), the newest section of CHANGELOG.md, the newest
# entry of packaging/debian/changelog (whose time dates the packages), the newest release of the
# AppStream metadata, and the .TH lines of both manual pages.
# usage: sh tests/release/test-versions.sh SOURCE-FOLDER PROJECT-VERSION
set -eu
source=${1:?usage: test-versions.sh SOURCE-FOLDER PROJECT-VERSION}
version=${2:?usage: test-versions.sh SOURCE-FOLDER PROJECT-VERSION}
passes=0
failures=0
agrees() { # WHAT VERSION DATE
    if [ "$2 $3" = "$version $date" ]; then echo "ok: $1: $2 of $3"; passes=$((passes + 1))
    else echo "FAILED: $1 gives $2 of $3, not $version of $date"; failures=$((failures + 1)); fi
}

# CHANGELOG.md sets the date the others must give.
newest=$(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$source/CHANGELOG.md" | head -n 1)
date=${newest#* }
agrees "CHANGELOG.md's newest section" "${newest% *}" "$date"
debian="$source/packaging/debian/changelog"
agrees "packaging/debian/changelog's newest entry" "$(dpkg-parsechangelog -l "$debian" -SVersion)" \
    "$(date -u -d "@$(dpkg-parsechangelog -l "$debian" -STimestamp)" +%F)"
release=$(sed -n 's/^ *<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$source/data/org.tessovar.Tessovar.metainfo.xml" | head -n 1)
agrees "the AppStream metadata's newest release" "${release% *}" "${release#* }"
for page in tessovar.1 tessovar.zh_CN.1; do
    th=$(sed -n 's/^\.TH [^ ]* [^ ]* \([^ ]*\) "Tessovar \([^"]*\)".*/\2 \1/p' "$source/data/$page")
    agrees "data/$page" "${th% *}" "${th#* }"
done
echo "release versions: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
