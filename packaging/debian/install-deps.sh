#!/bin/sh
# Installs the Debian packages of the groups of build-dependencies.txt (beside this script)
# named as arguments (run, test, windows, fuzz, bench) that are not installed yet. A package that
# an installed one provides counts as installed (npm, which another build of nodejs may hold and
# so conflict with Debian's own).
# usage: sh packaging/debian/install-deps.sh GROUP...
set -eu
[ $# -gt 0 ] || { echo "usage: sh packaging/debian/install-deps.sh GROUP..." >&2; exit 2; }
list="$(dirname "$0")/build-dependencies.txt"
packages=$(awk -v groups=" $* " '
    /^\[.*\]$/ { group = substr($0, 2, length($0) - 2); known = known " " group; next }
    /^#/ || NF == 0 { next }
    index(groups, " " group " ") { print }
    END {
        split(groups, wanted, " ")
        for (i in wanted) if (index(known " ", " " wanted[i] " ") == 0) {
            print "no group " wanted[i] " in build-dependencies.txt" > "/dev/stderr"; exit 2
        }
    }' "$list")
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' | sed -n 's/^ii *//p' | tr ',' '\n' | sed 's/^ *//; s/ .*//')
missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        printf '%s\n' "$provided" | grep -qxF "$package" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
