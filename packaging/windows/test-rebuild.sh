#!/bin/sh
# Rebuilds the Windows program and its zip in BUILD-FOLDER as a user exercising the LGPL would,
# from the release files alone: SHA256SUMS and every file it lists, copied into an empty folder
# outside the clone whose path holds a blank, where the command the zip's read-me gives runs with
# an empty Qt cache (XDG_CACHE_HOME) and no SOURCE_DATE_EPOCH of the caller's, so that Qt is built
# again from its published source. The program and the zip it makes must be those released, byte
# for byte. The folder is removed when they are.
# usage: sh packaging/windows/test-rebuild.sh BUILD-FOLDER
set -eu
build=$(cd "$1" && pwd)
zip=$(ls "$build"/tessovar-*-windows-x86_64.zip)
name=$(basename "$zip" .zip)
command="sh rebuild-windows.sh --zip"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessovar-rebuild.XXXXXX")
folder="$scratch/release files"
mkdir "$folder" "$scratch/empty cache"
# shellcheck disable=SC2046
(cd "$build" && cp SHA256SUMS $(sed 's/^[0-9a-f]*  //' SHA256SUMS) "$folder/")

# The first check that fails stops the test, and keeps the folder for a look.
failed() {
    echo "FAILED: $1; kept in $folder" >&2
    exit 1
}
unzip -p "$zip" "$name/README.txt" | tr -d '\r' | grep -cxF "    $command" | grep -qx 2 ||
    failed "the read-me gives the command, in Chinese and in English"
started=$(date +%s)
# shellcheck disable=SC2086
(cd "$folder" && env -u SOURCE_DATE_EPOCH XDG_CACHE_HOME="$scratch/empty cache" $command) ||
    failed "the command rebuilds the program and the zip from the release files alone"
echo "rebuilt from the release files in $(( $(date +%s) - started )) s"
unzip -p "$zip" "$name/tessovar.exe" | cmp - "$folder/build-windows/tessovar.exe" ||
    failed "the program rebuilt is the one in the zip"
cmp "$zip" "$folder/build-windows/$name.zip" || failed "the zip rebuilt is the one released"
[ -z "$(ls -A "$scratch/empty cache")" ] || failed "no Qt cache was made"
rm -rf "$scratch"
echo "rebuild from the release files: the program and the zip are those released"
