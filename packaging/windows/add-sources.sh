#!/bin/sh
# Puts beside the zip in BUILD-FOLDER the source it corresponds to, so that its read-me's
# directions for relinking hold without any mirror: the Qt source linked, as kept in Qt's prefix
# (Debian's .dsc and tarballs as fetched, and the patches), the program's own source as
# tessovar-VERSION-source.tar.gz, the directions that rebuild both from these files
# (rebuild-windows.sh), and SHA256SUMS over those and the zip.
# The program's source is the commit checked out (git archive); a tree with changes not
# committed, the files the build copies elsewhere take from it included, is archived as it
# stands, with a warning.
# usage: sh packaging/windows/add-sources.sh BUILD-FOLDER
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
. "$here/packaging/windows/build-cache.sh"
zip="tessovar-$version-windows-x86_64.zip"
archive="tessovar-$version-source.tar.gz"

cp "$qt"/source/* "$here/packaging/windows/rebuild-windows.sh" "$build/"
cd "$here"
if [ -z "$(git status --porcelain)" ]; then
    tree=HEAD
else
    echo "add-sources: the tree has changes not committed; $archive holds them" >&2
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    index=$scratch/index
    GIT_INDEX_FILE=$index git add -A
    tree=$(GIT_INDEX_FILE=$index git write-tree)
fi
git archive --format=tar.gz --prefix="tessovar-$version/" -o "$build/$archive" "$tree"
cd "$build"
# shellcheck disable=SC2046
sha256sum "$zip" "$archive" rebuild-windows.sh $(cd "$qt/source" && ls) >SHA256SUMS
echo "$build/SHA256SUMS"
