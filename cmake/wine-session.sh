# A Wine prefix of its own for the scripts that run the Windows program, on the X display that
# cmake/x-session.sh starts; sourced by them after x_session_start. The prefix sees none of this
# machine's fonts, as a bare Windows would not have them: the program must carry what it shows.
# wine_session_start PREFIX makes or refreshes the prefix and keeps one Wine server running for
# it; wine_session_stop ends that server. Both are safe to call twice.

wine_session_start() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    # No offer to install Wine's Mono or Gecko, which would wait for an answer.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    # Set after the window manager has started, which keeps the fonts of its title bars.
    export FONTCONFIG_FILE="$WINEPREFIX/no-fonts.conf"
    printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$FONTCONFIG_FILE"
    # One Wine server for the whole run, and Wine's own services (started by wineboot, which
    # makes the prefix the first time) kept running beside it. Started with the first Windows
    # program, they would hold its output open, and CTest waits for a test's output to end.
    wineserver -p
    if [ -f "$WINEPREFIX/system.reg" ]; then
        wineboot </dev/null >/dev/null 2>&1
    else
        wineboot --init </dev/null >/dev/null 2>&1
    fi
    # Wine draws the windows' frames itself, as Windows does, rather than leaving them to the X
    # window manager (which still manages the windows): the frame the program centres by, the
    # one Windows reports, is then the one on screen.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    # Windows' display scaling at 100 % (96 dpi), whatever a run stopped midway left.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f </dev/null >/dev/null 2>&1
}

wine_session_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
}
