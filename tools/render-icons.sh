#!/bin/sh
# Renders the PNG icons from data/icons/tessovar.svg (needs rsvg-convert, Debian's librsvg2-bin).
set -eu
cd "$(dirname "$0")/../data/icons"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" tessovar.svg -o "tessovar-$size.png"
done
