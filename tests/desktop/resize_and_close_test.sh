#!/usr/bin/env bash
# The real window on a virtual X server under a window manager, worked through its frame as a
# person would: a resize and then the title bar's maximise button, each watched by screenshots
# until the new layout has long been drawn, show no black frame (the last picture stays, scaled,
# until the new layout is ready); the title bar's close button ends the application at once,
# with status 0.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=SCRIPTDIR/virtual_desktop.sh
source "$here/virtual_desktop.sh"
virtual_desktop xdotool xwininfo xprop import python3
export SDL_AUDIODRIVER=dummy

printf '13 dump ready.json\n120 quit\n' >"$work/s.script"
"$build/picturebook" --content "$build/content" --data-dir "$work/data" --shots "$work" \
  --script "$work/s.script" >"$work/out.txt" 2>&1 &
app=$!
pids+=($app)
wid="$(timeout 20 xdotool search --sync --class pl.moonfolio.picturebooks | head -1)" || fail "no window"
for _ in $(seq 600); do [ -s "$work/ready.json" ] && break; sleep 0.05; done
[ -s "$work/ready.json" ] || fail "home never came"

geometry() {  # the client area on the screen (xdotool's own report counts the frame in)
  read -r X Y WIDTH HEIGHT < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $4}
    /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
}
# The title bar's buttons, from the frame's extents: the close button last on the right, the
# maximise button before it, both as tall as the bar less its border.
title_button() {  # title_button close|maximise: prints the button's centre on the screen
  local left right top
  read -r left right top _ < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  geometry
  local x=$((X + WIDTH + right - top / 2))
  [ "$1" = maximise ] && x=$((x - top + 4))
  echo "$x $((Y - top / 2))"
}
watch() {  # watch WHAT: samples the window for the debounce and well after it
  python3 "$here/window_samples.py" "$wid" 1.8 >"$work/samples.txt" ||
    fail "a black frame after $1: $(tr '\n' ';' <"$work/samples.txt")"
  echo "$1: $(tail -1 "$work/samples.txt")"
}

python3 "$here/window_samples.py" "$wid" 0.3 >/dev/null || fail "the window is black before any resize"
xdotool windowsize "$wid" 900 800
watch "a resize to 900 x 800"
geometry
[ "$WIDTH" = 900 ] || fail "the resize did not happen: $WIDTH x $HEIGHT"

read -r bx by < <(title_button maximise)
xdotool mousemove "$bx" "$by" click 1
watch "the maximise button"
geometry
[ "$WIDTH" = 1920 ] || fail "the maximise button did not maximise: $WIDTH x $HEIGHT"

read -r bx by < <(title_button close)
xdotool mousemove "$bx" "$by" click 1
start=$(date +%s%N)
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.01; done
kill -0 "$app" 2>/dev/null && fail "still running 1 s after the close button"
ended=$(date +%s%N)
wait "$app" || fail "exited $? after the close button"
echo "the process ended $(((ended - start) / 1000000)) ms after the close button"
echo "PASS"
