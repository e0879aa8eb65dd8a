#!/bin/sh
# Walks through the map window in the real program on a virtual screen:
# a session to a tiny local game (scripts/mini_mud.py), the map window from
# the Window menu, an exit pattern typed into Map Preferences, two steps east
# (two new rooms on the map), then a double click on the first room (the
# program walks back west twice). Pictures and logs go to OUT.
#
#   scripts/map-walkthrough.sh [OUT]          (default /tmp/tessel-map-walk)
#
# Needs xvfb, xdotool, imagemagick and python3; BUILD names the build folder.
set -e
for tool in xvfb-run xdotool import convert python3; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "map-walkthrough: $tool is missing (apt-get install xvfb xdotool imagemagick python3)" >&2
    exit 2
  }
done
if [ "$1" != "--inside" ]; then
  OUT=${1:-/tmp/tessel-map-walk}
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" --inside "$OUT"
fi
OUT=$2
BUILD=${BUILD:-build}
HERE=$(cd "$(dirname "$0")" && pwd)
rm -rf "$OUT" && mkdir -p "$OUT/home"
: > "$OUT/server.log"

python3 "$HERE/mini_mud.py" --port-file "$OUT/port" --log "$OUT/server.log" &
SERVER=$!
PROGRAM=
cleanup() {
  [ -n "$PROGRAM" ] && kill "$PROGRAM" 2>/dev/null || true
  kill "$SERVER" 2>/dev/null || true
}
trap cleanup EXIT

# Waits (up to 30 s) until a command succeeds.
wait_for() {
  n=0
  until eval "$1" >/dev/null 2>&1; do
    n=$((n + 1))
    [ $n -gt 300 ] && { echo "walkthrough: gave up waiting for: $1" >&2; exit 1; }
    sleep 0.1
  done
}
window() { xdotool search --onlyvisible --name "$1" | head -1; }
mark() { import -window root -depth 8 ppm:- | python3 "$HERE/find_mark.py"; }

wait_for "test -s '$OUT/port'"
PORT=$(cat "$OUT/port")
TESSEL_HOME="$OUT/home" "$BUILD/frame/tessel" "127.0.0.1:$PORT" > "$OUT/program.log" 2>&1 &
PROGRAM=$!
wait_for "test -n \"\$(window '^Tessel')\""
FRAME=$(window '^Tessel')

# Opens a menu and picks an item by its mnemonic, again until the window
# named $3 shows (a menu can take a moment to open).
pick() {
  tries=0
  until [ -n "$(window "$3")" ]; do
    tries=$((tries + 1))
    [ $tries -gt 20 ] && { echo "walkthrough: no window $3" >&2; exit 1; }
    eval "$1"
    sleep 0.5
    xdotool key "$2"
    sleep 0.5
  done
}

# The map window from the frame's Window menu (Alt+W, M).
pick "xdotool windowfocus --sync $FRAME key alt+w" m '^Automapper'
MAP=$(window '^Automapper')
# Map Preferences from the map window's Edit menu. Without a window manager
# the map window does not take the keyboard, so its menu title is clicked:
# "Edit" is the fifth title of its menu bar (the fonts of scripts/deps.sh).
eval "$(xdotool getwindowgeometry --shell "$MAP")"
pick "xdotool mousemove $((X + 191)) $((Y + 8)) click 1" p '^Map Preferences'
PREFS=$(window '^Map Preferences')
# The exit pattern of the full parse: Alt+F the page, Alt+X the field.
xdotool windowfocus --sync "$PREFS"
xdotool key alt+f
sleep 0.3
xdotool key alt+x
sleep 0.3
xdotool type 'Exits: (*)'
xdotool key Return
wait_for "test -z \"\$(window '^Map Preferences')\""
START=$(mark)
echo "location mark at the start: $START"

# Two steps east, typed into the input line (the frame's bottom line); each
# moves the location mark.
eval "$(xdotool getwindowgeometry --shell "$FRAME")"
INPUT_X=$((X + WIDTH / 2))
INPUT_Y=$((Y + HEIGHT - 12))
xdotool mousemove "$INPUT_X" "$INPUT_Y" click 1
for step in 1 2; do
  BEFORE=$(mark)
  # The line keeps what was sent, selected: typing replaces it.
  xdotool type 'e'
  xdotool key Return
  wait_for "test \$(grep -c '^e\$' '$OUT/server.log') -ge $step"
  wait_for "test -n \"\$(mark)\" && test \"\$(mark)\" != \"$BEFORE\""
done
import -window root "$OUT/map-after-two-steps.png"
HERE_NOW=$(mark)
echo "location mark after two steps: $HERE_NOW"
# Scale 5: a cell is 11 pixels, a room step two cells; the first room is
# two steps west of the location.
SX=$((${HERE_NOW% *} - 44))
SY=${HERE_NOW#* }

# A double click on the first room walks back to it.
xdotool mousemove "$SX" "$SY" click --repeat 2 --delay 60 1
wait_for "test \$(grep -c '^w\$' '$OUT/server.log') -ge 2"
wait_for "test \"\$(mark)\" != \"$HERE_NOW\""
import -window root "$OUT/map-walked-back.png"
echo "location mark after the double click: $(mark)"
echo "the game received:"
sed 's/^/  /' "$OUT/server.log"

# "Keep on top" (the first button of the map window's tool bar) is kept in
# the program's INI file.
MAP=$(window '^Automapper')
eval "$(xdotool getwindowgeometry --shell "$MAP")"
ini() { find "$OUT/home" -iname tessel.ini | head -1; }
xdotool mousemove $((X + 40)) $((Y + 31)) click 1
wait_for "grep -qi '^MapTop=0' \"\$(ini)\""
echo "after a click on Keep on top: $(grep -i '^MapTop' "$(ini)")"
MAP=$(window '^Automapper')
eval "$(xdotool getwindowgeometry --shell "$MAP")"
xdotool mousemove $((X + 40)) $((Y + 31)) click 1
wait_for "grep -qi '^MapTop=1' \"\$(ini)\""
echo "after another click: $(grep -i '^MapTop' "$(ini)")"
