#!/usr/bin/env bash
# The real window on a virtual X server under a window manager: the icon, class and title the
# desktop reads from it; losing the focus against minimising and restoring; F11 from the
# keyboard; and the window state kept for the next start.
set -euo pipefail
build="$(cd "$1" && pwd)"
for tool in Xvfb openbox xprop xdotool xmessage; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (xvfb, openbox, x11-utils, xdotool)"
    exit 77
  fi
done
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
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
echo "window: ok"
