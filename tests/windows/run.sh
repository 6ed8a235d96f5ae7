#!/bin/sh
# Runs the Windows build's tests under Wine on an X display of its own (Xvfb with openbox): the
# suites through CTest, which starts each .exe with Wine, and the program as a user meets it.
# Wine gets a prefix of its own in the build folder and sees none of this machine's fonts, as a
# bare Windows would not have them: the program must carry what it shows.
# usage: sh tests/windows/run.sh BUILD-FOLDER [CTEST-OPTION...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
. "$here/../../cmake/x-session.sh"
# A screen as large as a laptop's that runs at 200 %, so that the window fits on it at that scale.
export X_SESSION_SCREEN="${X_SESSION_SCREEN:-2560x1600x24}"

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
# No offer to install Wine's Mono or Gecko, which would wait for an answer.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine hands a Windows program no QT_* variable of the host, but WINEQT_* ones renamed: Qt
# Test's log goes to standard error, where CTest shows it.
export WINEQT_FORCE_STDERR_LOGGING=1
# The suites draw text as the program does on Windows, with Qt's FreeType engine
# (desktop/PlatformChoice); the tests of the program itself leave it to choose.
export WINEQT_QPA_PLATFORM="windows:fontengine=freetype"

trap 'wineserver -k 2>/dev/null || true; x_session_stop' EXIT
x_session_start
# After the window manager has started, which keeps the fonts of its title bars.
export FONTCONFIG_FILE="$build/no-fonts.conf"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$FONTCONFIG_FILE"
# One Wine server for the whole run, and Wine's own services (started by wineboot, which makes
# the prefix the first time) kept running beside it. Started with the first Windows program,
# they would hold its output open, and CTest waits for a test's output to end.
mkdir -p "$WINEPREFIX"
wineserver -p
if [ -f "$WINEPREFIX/system.reg" ]; then
    wineboot </dev/null >/dev/null 2>&1
else
    wineboot --init </dev/null >/dev/null 2>&1
fi
# Wine draws the windows' frames itself, as Windows does, rather than leaving them to the X
# window manager (which still manages the windows): the frame the program centres by, the one
# Windows reports, is then the one on screen.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
# Windows' display scaling at 100 % (96 dpi), whatever a run stopped midway left; the suites at
# other scalings set theirs (at-dpi.sh).
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f </dev/null >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure "$@"
