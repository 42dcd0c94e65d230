#!/usr/bin/env bash
# The pointer's shape in a headless run's dump; then the real window on a virtual X server under
# a window manager, with no sound card and SDL left to choose its audio: the start writes no
# sound library lines to standard error; the mouse resting on the settings gear makes the
# pointer the hand and the gear grow, as the dump shows, and moving off undoes both; Alt+F4 (the
# window manager's close, as its close button) ends the application at once. How long the
# process outlives its window is printed.
set -euo pipefail
build="$(cd "$1" && pwd)"
# Headless first, as the harness sees it: a scripted hover over the gear, read from the dump.
headless="$(mktemp -d)"
printf '13 dump resting.json\n' >"$headless/a.script"
"$build/picturebook" --headless --os wia --content "$build/content" --data-dir "$headless/data" \
  --shots "$headless" --script "$headless/a.script" >/dev/null 2>&1 || { echo "FAIL: headless run" >&2; exit 1; }
centre="$(python3 - "$headless/resting.json" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def find(n):
    if n.get("name") == "btnSettings":
        return n
    for c in n.get("children", []):
        r = find(c)
        if r:
            return r
def buttons(n):
    if n.get("class") == "Btn" and n.get("visible"):
        yield n["bounds"]
    for c in n.get("children", []):
        yield from buttons(c)
x, y, w, h = find(tree)["bounds"]
boxes = list(buttons(tree))
free = next((fx, fy) for fy in range(20, 1080, 40) for fx in range(20, 1920, 40)
            if not any(bx <= fx <= bx + bw and by <= fy <= by + bh for bx, by, bw, bh in boxes))
print(round(x + w / 2), round(y + h / 2), *free)
PY
)"
read -r cx cy fx fy <<<"$centre"
printf '13 hover %s %s\n13.2 dump hover.json\n13.4 hover %s %s\n13.6 dump away.json\n' "$cx" "$cy" "$fx" "$fy" \
  >"$headless/b.script"
"$build/picturebook" --headless --os wia --content "$build/content" --data-dir "$headless/data2" \
  --shots "$headless" --script "$headless/b.script" >/dev/null 2>&1 || { echo "FAIL: headless hover run" >&2; exit 1; }
cursors="$(python3 -c 'import json,sys; print(*(json.load(open(f))["window"]["cursor"] for f in sys.argv[1:]))' \
  "$headless/hover.json" "$headless/away.json")"
rm -rf "$headless"
[ "$cursors" = "hand arrow" ] || { echo "FAIL: headless pointer over the gear and off it: $cursors" >&2; exit 1; }

# shellcheck source=SCRIPTDIR/virtual_desktop.sh
source "$(dirname "$0")/virtual_desktop.sh"
virtual_desktop xdotool xwininfo python3
unset SDL_AUDIODRIVER

# The dumps come from the script; the mouse and the close from outside, as a person would. A
# script's end ends the run, so its last line lies past the test.
cat >"$work/s.script" <<'SCRIPT'
13 dump resting.json
16 dump hover.json
17 dump away.json
120 quit
SCRIPT
"$build/picturebook" --content "$build/content" --data-dir "$work/data" --shots "$work" \
  --script "$work/s.script" --log "$work/log.jsonl" >"$work/out.txt" 2>"$work/err.txt" &
app=$!
pids+=($app)
wid="$(timeout 20 xdotool search --sync --class pl.moonfolio.picturebooks | head -1)" || fail "no window"
for _ in $(seq 600); do [ -s "$work/resting.json" ] && break; sleep 0.05; done
[ -s "$work/resting.json" ] || fail "no dump of the resting home view"
sleep 0.2

gear() {  # gear FILE: the settings button's face (bounds in window points), the pointer's shape
  python3 - "$1" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def find(n):
    if n.get("name") == "btnSettings":
        return n
    for c in n.get("children", []):
        r = find(c)
        if r:
            return r
face = [c for c in find(tree)["children"] if c["class"] == "DisplayObjectContainer"][0]
b = face["bounds"]
k = tree["window"]["width"] / tree["bounds"][2]
print(*(round(v * k) for v in b), tree["window"]["cursor"])
PY
}
read -r gx gy gw gh cursor < <(gear "$work/resting.json")
[ "$cursor" = arrow ] || fail "the pointer is '$cursor' before the mouse came"
xdotool mousemove --window "$wid" $((gx + gw / 2)) $((gy + gh / 2))
for _ in $(seq 200); do [ -s "$work/hover.json" ] && break; sleep 0.05; done
read -r hx hy hw hh cursor < <(gear "$work/hover.json")
[ "$cursor" = hand ] || fail "the pointer is '$cursor' over the gear"
[ "$hw" -gt "$gw" ] || fail "the gear under the mouse did not grow: $gw -> $hw"
xdotool mousemove --window "$wid" 5 5
for _ in $(seq 200); do [ -s "$work/away.json" ] && break; sleep 0.05; done
read -r _ _ aw _ cursor < <(gear "$work/away.json")
[ "$cursor" = arrow ] || fail "the pointer is '$cursor' off the buttons"
[ "$aw" -eq "$gw" ] || fail "the gear kept its hover size off the buttons: $gw -> $aw"

xdotool windowactivate --sync "$wid"
xdotool key --window "$wid" alt+F4
start=$(date +%s%N)
while xwininfo -id "$wid" >/dev/null 2>&1; do sleep 0.01; done
gone=$(date +%s%N)
# Only a hang fails here; how quick the end is, is printed.
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.01; done
kill -0 "$app" 2>/dev/null && fail "still running 1 s after Alt+F4"
ended=$(date +%s%N)
wait "$app" || fail "exited $? after Alt+F4"
echo "window gone $(((gone - start) / 1000000)) ms after Alt+F4, process ended $(((ended - gone) / 1000000)) ms later"

if grep -q "ALSA lib" "$work/err.txt"; then
  fail "the sound library wrote to standard error: $(head -3 "$work/err.txt")"
fi
echo "audio: $(grep -c '"SdlSoundMixer' "$work/log.jsonl" || true) trace line(s)"
echo "PASS"
