#!/bin/sh
# Runs COMMAND at a Windows display scaling: DPI as the LogPixels of the Wine prefix (120 is
# 125 %, 144 is 150 %, 192 is 200 %), which Wine reads as each program starts, with 96 (100 %)
# put back after it. A .exe runs under Wine; TESSOVAR_LOGPIXELS tells the command the scale.
# usage: sh tests/windows/at-dpi.sh DPI COMMAND...
set -eu
dpi=$1
shift
logpixels() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}
case $1 in *.exe) set -- wine "$@" ;; esac
logpixels "$dpi"
status=0
TESSOVAR_LOGPIXELS=$dpi "$@" || status=$?
logpixels 96
exit "$status"
