#!/bin/sh
# Prints the notes of one version: its section of CHANGELOG.md (or of the changelog given), from
# its heading "## VERSION (DATE)" up to the next version's heading, without the blank lines that
# end it. Fails, printing nothing, where the changelog has no section or two for that version.
# usage: sh packaging/release/release-notes.sh VERSION [CHANGELOG]
set -eu
version=${1:?usage: release-notes.sh VERSION [CHANGELOG]}
changelog=${2:-$(dirname "$0")/../../CHANGELOG.md}
# Outside fenced code, a line "## ..." starts a version's section.
notes=$(awk -v version="$version" '
    /^(```|~~~)/ { fenced = !fenced }
    !fenced && /^## / { inside = $2 == version; found += inside }
    inside { print }
    END { exit found != 1 }' "$changelog") || {
    echo "release-notes.sh: $changelog has no single section for version $version" >&2
    exit 1
}
printf '%s\n' "$notes"
