# A virtual X display (Xvfb) with a window manager (openbox) on it, for the scripts that run
# the program; sourced by them. x_session_start sets DISPLAY once the window manager has taken
# over; x_session_stop ends both and removes their folder. Both are safe to call twice.
# The screen is 1280x800 at 24 bits, or as X_SESSION_SCREEN gives it (WIDTHxHEIGHTxDEPTH).

x_session_start() {
    x_session_dir=$(mktemp -d)
    mkfifo "$x_session_dir/display"
    # Xvfb picks a free display number and writes it to descriptor 3 once it accepts clients.
    # It does not reset when its last client leaves, as an X server does by default: xdpyinfo
    # below is the first client and leaves at once, and a reset then turns away the window
    # manager (or the next one a test starts) that connects meanwhile; it would also drop what
    # the display holds.
    Xvfb -displayfd 3 -screen 0 "${X_SESSION_SCREEN:-1280x800x24}" -nolisten tcp -noreset \
        3>"$x_session_dir/display" 2>"$x_session_dir/xvfb.log" &
    x_session_xvfb=$!
    if ! read -r display_number <"$x_session_dir/display" ||
        ! DISPLAY=":$display_number" xdpyinfo >/dev/null 2>&1; then
        cat "$x_session_dir/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$display_number"

    openbox --sm-disable >"$x_session_dir/openbox.log" 2>&1 &
    x_session_wm=$!
    if ! x_session_await_wm "$x_session_wm" "$x_session_dir/openbox.log" openbox >/dev/null; then
        cat "$x_session_dir/xvfb.log" >&2
        return 1
    fi
}

# Waits, a minute at most, until the window manager started as process PID has registered
# itself on the display, when wmctrl -m answers with its name; prints that name. Should the
# window manager end or time run out first, shows its LOG and fails.
# usage: x_session_await_wm PID LOG NAME-FOR-MESSAGES
x_session_await_wm() {
    tries=0
    until wm_name=$(wmctrl -m 2>/dev/null | sed -n 's/^Name: //p') && [ -n "$wm_name" ]; do
        tries=$((tries + 1))
        if ! kill -0 "$1" 2>/dev/null || [ "$tries" -gt 600 ]; then
            cat "$2" >&2
            echo "$3 did not take over the display" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "$wm_name"
}

x_session_stop() {
    for pid in ${x_session_wm:-} ${x_session_xvfb:-}; do
        if kill "$pid" 2>/dev/null; then
            wait "$pid" || true
        fi
    done
    if [ -n "${x_session_dir:-}" ]; then
        rm -rf "$x_session_dir"
    fi
    x_session_wm=""
    x_session_xvfb=""
    x_session_dir=""
}

# The id of the visible top-level window titled exactly "Tessovar", once it has appeared.
x_session_find_tessovar() {
    timeout 120 xdotool search --sync --onlyvisible --name '^Tessovar$' | head -n 1
}
