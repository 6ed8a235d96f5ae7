#!/bin/sh
# Remakes data/screenshots/main-window.png, the screenshot of the READMEs: starts the
# program built in the folder given as argument on a virtual X display, looks up "djnz",
# asks for a delay of 100 microseconds, captures the window with its frame, and closes it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../cmake/x-session.sh"

build=${1:?usage: take-screenshot.sh BUILD-FOLDER}
output="$here/../../data/screenshots/main-window.png"

app=""
cleanup() {
    if [ -n "$app" ] && kill "$app" 2>/dev/null; then
        wait "$app" || true
    fi
    x_session_stop
}
trap cleanup EXIT
trap 'exit 130' INT TERM

x_session_start
QT_QPA_PLATFORM=xcb "$build/tessovar" &
app=$!
window=$(x_session_find_tessovar)
[ -n "$window" ] || { echo "no window titled Tessovar appeared" >&2; exit 1; }
xdotool windowactivate --sync "$window"

# The query box has the focus at start.
xdotool type --delay 50 djnz
# The microseconds box lies 4185 twips from the left and 2025 from the top of the client
# area, 810 by 270 twips: 15 twips a pixel at 96 dots per inch, scaled to the window's width
# against its 466 pixels there.
width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
xdotool mousemove --window "$window" $((4590 * width / 466 / 15)) $((2160 * width / 466 / 15)) click 1
xdotool type --delay 50 100
# Let the window draw what the last key changed before it is captured.
sleep 1

frame=$(xwininfo -children -id "$window" | awk '/Parent window id:/ { print $4 }')
import -window "$frame" -define png:exclude-chunks=date,time "png:$output"
echo "wrote $output"

wmctrl -i -c "$window"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }
