#!/bin/bash
# edit-save-under-xvfb.sh PROGRAM FILE SECOND_FILE
# Runs on a private session bus and starts its own virtual X server (Xvfb picks a free display
# itself, which xvfb-run -a does not do safely when several start at once): starts the editor on FILE, types
# into the page, saves with Ctrl+S, starts the program a second time with SECOND_FILE (which
# must reach the first instance), then quits with Ctrl+Q. The editor's log and the command-line
# tool tell when each step has landed, so a loaded machine only makes it slower.
set -eu
program=$1
file=$2
second=$3
log="$XDG_DATA_HOME/Quorvane/VelkUDF/logs/velkudf.log"
velkudf="$(dirname "$program")/velkudf"

# wait_for PATTERN SECONDS: until the editor's log holds PATTERN.
wait_for() {
  local tries=$(($2 * 4))
  while ((tries-- > 0)); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    sleep 0.25
  done
  echo "timed out waiting for: $1" >&2
  return 1
}

# main_window: the program's largest visible window. Toasts and menus are small windows of their
# own that come and go, and a key sent to one that has just gone ends xdotool with BadWindow.
main_window() {
  local best="" area=0 geometry
  for w in $(xdotool search --onlyvisible --class VelkUDF 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
    eval "$geometry"
    if ((WIDTH * HEIGHT > area)); then
      area=$((WIDTH * HEIGHT))
      best=$w
    fi
  done
  echo "$best"
}

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
xserver=$!
trap 'kill "$xserver" 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 120); do
  [ -s "$displayfile" ] && break
  sleep 0.25
done
export DISPLAY=":$(head -1 "$displayfile")"

"$program" "$file" &
editor=$!
# Every xdotool step below may meet a window that goes while it looks (BadWindow ends that one
# call), so each step is allowed to fail and is tried again instead of ending the run.
for _ in $(seq 240); do
  [ -n "$(main_window)" ] && break
  sleep 0.25
done
wait_for "Opened cover-letter.udf" 60
saved=no
for attempt in 1 2 3 4; do
  # The page loads after the document opens; a click before it lands nowhere.
  sleep $((3 * attempt))
  window=$(main_window)
  [ -n "$window" ] || continue
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || continue
  eval "$geometry"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" $((WIDTH / 2)) 380 click 1 || continue
  sleep 1
  # Wherever the click put the caret (the bars above the page move it), the text goes at the
  # document's end, so the sample's own text stays whole.
  xdotool key --window "$window" ctrl+End || continue
  xdotool type --delay 40 "ZZEDIT " || continue
  # The page reports its content after a short pause in typing.
  sleep 2
  xdotool key --window "$window" ctrl+s || continue
  for _ in $(seq 40); do
    if "$velkudf" text "$file" 2>/dev/null | grep -q ZZEDIT; then
      saved=yes
      break
    fi
    sleep 0.25
  done
  [ "$saved" = yes ] && break
done
echo "saved: $saved"
timeout 30 "$program" "$second"
echo "second start exited with $?"
wait_for "Opened fee-letter.udf" 60
for _ in 1 2 3; do
  xdotool key --window "$(main_window)" ctrl+q && break
  sleep 1
done
timeout 60 tail --pid="$editor" -f /dev/null || { kill "$editor"; exit 1; }
wait "$editor"
