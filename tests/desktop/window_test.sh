#!/usr/bin/env bash
# The real window on a virtual X server under a window manager: the icon, class and title the
# desktop reads from it; losing the focus against minimising and restoring; F11 from the
# keyboard; the window state kept for the next start; and a story in a window the person
# reshapes, under the Linux and the Windows rules: the application never resizes or moves the
# window, which stays on the screen, and the story is upright and fitted in a portrait window.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=SCRIPTDIR/virtual_desktop.sh
source "$here/virtual_desktop.sh"
virtual_desktop xprop xdotool xmessage xwininfo python3
export SDL_AUDIODRIVER=dummy

field() {  # field FILE KEY: a value of the dump's window record
  python3 -c 'import json,sys; print(str(json.load(open(sys.argv[1]))["window"][sys.argv[2]]).lower())' "$1" "$2"
}

cat >"$work/first.script" <<'SCRIPT'
6 dump unfocused.json
8 dump minimised.json
10 dump restored.json
12 dump fullscreen.json
13 quit
SCRIPT
"$build/picturebook" --content "$build/content" --data-dir "$work/data" --shots "$work" \
  --script "$work/first.script" >"$work/out.txt" 2>&1 &
app=$!
pids+=($app)
wid="$(timeout 20 xdotool search --sync --class pl.moonfolio.picturebooks | head -1)" || fail "no window"
# Into a file whole: piped into head, xprop can die of SIGPIPE on the long icon dump, and with
# pipefail the test would stop there without a word.
xprop -id "$wid" _NET_WM_ICON >"$work/icon-dump.txt" || fail "xprop could not read the icon"
head -3 "$work/icon-dump.txt" >"$work/icon.txt"
grep -q "Icon (128 x 128)" "$work/icon.txt" || fail "no 128 px icon on the window: $(cat "$work/icon.txt")"
xprop -id "$wid" WM_CLASS | grep -q '"pl.moonfolio.picturebooks"' || fail "window class"
xprop -id "$wid" _NET_WM_NAME | grep -q '"Picture Books"' || fail "title: $(xprop -id "$wid" _NET_WM_NAME)"
sleep 3
xmessage -geometry +0+0 "another window" &
pids+=($!)
other="$(timeout 10 xdotool search --sync --class xmessage | head -1)"
xdotool windowactivate "$other" 2>/dev/null || true
sleep 2.5  # ~7 s: minimise
xdotool windowminimize "$wid"
sleep 2  # ~9 s: restore
xdotool windowactivate "$wid" 2>/dev/null || xdotool windowmap "$wid"
sleep 2  # ~11 s: F11 from the keyboard
xdotool key --window "$wid" F11
wait "$app" || { cat "$work/out.txt"; fail "first run exited $?"; }

[ "$(field "$work/unfocused.json" active)" = true ] || fail "losing the focus deactivated the application"
[ "$(field "$work/minimised.json" active)" = false ] || fail "minimising did not deactivate the application"
[ "$(field "$work/restored.json" active)" = true ] || fail "restoring did not activate the application"
[ "$(field "$work/fullscreen.json" fullscreen)" = true ] || fail "F11 did not give full screen"
[ "$(field "$work/fullscreen.json" width)" = 1920 ] || fail "full screen is not the screen's width"

printf '2 dump kept.json\n3 key f11\n5 quit\n' >"$work/second.script"
"$build/picturebook" --content "$build/content" --data-dir "$work/data" --shots "$work" \
  --script "$work/second.script" >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "second run"; }
[ "$(field "$work/kept.json" fullscreen)" = true ] || fail "full screen was not kept for the next start"
cp "$work/data/window.json" "$work/left.json"
# A window opened where it was left is kept there again: it does not creep by its frame.
"$build/picturebook" --content "$build/content" --data-dir "$work/data" --quit-after 3 >"$work/out.txt" 2>&1 ||
  { cat "$work/out.txt"; fail "third run"; }
cmp -s "$work/left.json" "$work/data/window.json" ||
  fail "the window moved between runs: $(cat "$work/left.json") then $(cat "$work/data/window.json")"
# A story, home, the window reshaped to portrait, a story there and its pause, home, and back to
# the first shape; the window's place and size are sampled all along.
cat >"$work/story.script" <<'SCRIPT'
6 change-view book1
14 screenshot landscape-story.png
14 dump landscape-story.json
14.2 key back
14.8 key enter
16 expect view home
16.2 resize 600 960
18 change-view book1
# Eleven seconds in, the first scene is lit (at seven the title fades into it through black).
29 screenshot portrait-story.png
29 dump portrait-story.json
29.2 key back
29.6 screenshot portrait-pause.png
29.8 key enter
31 expect view home
31.2 resize 1536 864
33.5 screenshot home-again.png
33.5 dump home-again.json
33.6 quit
SCRIPT
story_run() {  # story_run NAME [OPTIONS...]: the story script in a window of 1536 x 864
  local name="$1"
  shift
  local dir="$work/$name"
  mkdir -p "$dir/data"
  # Past the first-start intro, with subtitles on.
  sed 's/"isSub":false/"isSub":true/' "$work/data/baza.json" >"$dir/data/baza.json"
  "$build/picturebook" --content "$build/content" --data-dir "$dir/data" --shots "$dir" --screen 1536x864 \
    --script "$work/story.script" "$@" >"$dir/out.txt" 2>&1 &
  local run=$!
  pids+=($run)
  local id
  id="$(timeout 20 xdotool search --sync --class pl.moonfolio.picturebooks | head -1)" || fail "$name: no window"
  # The window may close between the check and the look at it: a failed look is no sample.
  while kill -0 "$run" 2>/dev/null; do
    { xwininfo -id "$id" 2>/dev/null || true; } | awk '/Absolute upper-left X/ {x = $4}
      /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2} END {if (w) print w, h, x, y}' \
      >>"$dir/geometry.txt"
    sleep 0.2
  done
  wait "$run" || { cat "$dir/out.txt"; fail "$name: the story run exited $?"; }
  # Only the two shapes given, each wholly on the 1920 x 1080 screen (the client area below its
  # title bar).
  local shapes
  shapes="$(awk '{print $1 "x" $2}' "$dir/geometry.txt" | sort -u | tr '\n' ' ')"
  [ "$shapes" = "1536x864 600x960 " ] || fail "$name: the window took the sizes $shapes"
  awk '$3 < 1 || $4 < 1 || $3 + $1 > 1920 || $4 + $2 > 1080 {print; bad = 1} END {exit bad}' \
    "$dir/geometry.txt" >"$dir/off-screen.txt" || fail "$name: the window left the screen: $(head -3 "$dir/off-screen.txt")"
  [ "$(field "$dir/portrait-story.json" width)x$(field "$dir/portrait-story.json" height)" = 600x960 ] ||
    fail "$name: the story's window is not the one given"
  python3 "$here/story_bands.py" "$dir/portrait-story.png" >"$dir/bands.txt" ||
    fail "$name: the story is not upright and fitted in the portrait window: $(cat "$dir/bands.txt")"
  python3 "$here/story_bands.py" "$dir/portrait-pause.png" >"$dir/pause-bands.txt" ||
    fail "$name: the pause overlay is not within the fitted story: $(cat "$dir/pause-bands.txt")"
  # Kept for a person to look at, when the run names a folder.
  if [ -n "${PB_WINDOW_SHOTS:-}" ]; then
    mkdir -p "$PB_WINDOW_SHOTS/$name"
    cp "$dir"/*.png "$dir/geometry.txt" "$PB_WINDOW_SHOTS/$name/"
  fi
}
story_run linux
story_run windows-rules --os wia
echo "window: ok"
