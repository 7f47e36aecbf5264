#!/bin/bash
# edit-save-under-xvfb.sh PROGRAM FILE SECOND_FILE
# Runs inside a virtual X server and a private session bus: starts the editor on FILE, types
# into the page, saves with Ctrl+S, starts the program a second time with SECOND_FILE (which
# must reach the first instance), then quits with Ctrl+Q.
set -eu
program=$1
file=$2
second=$3

"$program" "$file" &
editor=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --class VelkUDF | head -1)
# The page loads after the window shows.
sleep 8
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowactivate --sync "$window" || true
xdotool mousemove --window "$window" $((WIDTH / 2)) 380 click 1
sleep 1
xdotool type --delay 40 "ZZEDIT "
# The page reports its content after a short pause in typing.
sleep 2
xdotool key --window "$window" ctrl+s
sleep 3
timeout 30 "$program" "$second"
echo "second start exited with $?"
sleep 4
xdotool key --window "$window" ctrl+q
timeout 60 tail --pid="$editor" -f /dev/null || { kill "$editor"; exit 1; }
wait "$editor"
