#!/bin/sh
# Adds source entries (deb-src) beside the Debian archive's package entries, in whichever of
# Debian 12's two formats the machine lists them, so that "apt-get source" can fetch the source
# of a package of the same release.
set -eu
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/tessovar-deb-src.sources >/dev/null
fi
if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        $sudo tee /etc/apt/sources.list.d/tessovar-deb-src.list >/dev/null
fi
$sudo apt-get update -q >/dev/null
