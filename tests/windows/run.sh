#!/bin/sh
# Runs the Windows build's tests under Wine on an X display of its own (Xvfb with openbox): the
# suites through CTest, which starts each .exe with Wine, and the program as a user meets it.
# Wine gets a prefix of its own in the build folder (cmake/wine-session.sh).
# usage: sh tests/windows/run.sh BUILD-FOLDER [CTEST-OPTION...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
. "$here/../../cmake/x-session.sh"
. "$here/../../cmake/wine-session.sh"
# A screen as large as a laptop's that runs at 200 %, so that the window fits on it at that scale.
export X_SESSION_SCREEN="${X_SESSION_SCREEN:-2560x1600x24}"

# Wine hands a Windows program no QT_* variable of the host, but WINEQT_* ones renamed: Qt
# Test's log goes to standard error, where CTest shows it.
export WINEQT_FORCE_STDERR_LOGGING=1
# The suites draw text as the program does on Windows, with Qt's FreeType engine
# (desktop/PlatformChoice); the tests of the program itself leave it to choose.
export WINEQT_QPA_PLATFORM="windows:fontengine=freetype"

trap 'wine_session_stop; x_session_stop' EXIT
trap 'exit 130' INT TERM
x_session_start
wine_session_start "$build/wine"
ctest --test-dir "$build" --output-on-failure "$@"
