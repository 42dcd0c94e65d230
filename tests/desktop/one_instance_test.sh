#!/usr/bin/env bash
# One copy per data folder, with real windows on a virtual X server under a window manager: a
# second start on the folder of a running copy brings the minimised window back to the front,
# opens no window of its own, leaves the settings record as it was and exits 0; a headless run
# on a folder of its own runs beside it. After the running copy was killed (its lock file and
# socket left behind) the next start runs as the one copy, and its run counter follows the
# first's.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=SCRIPTDIR/virtual_desktop.sh
source "$here/virtual_desktop.sh"
virtual_desktop xdotool xwininfo python3
export SDL_AUDIODRIVER=dummy

windows() { xdotool search --onlyvisible --class pl.moonfolio.picturebooks 2>/dev/null | wc -l; }
viewable() { xwininfo -id "$1" | grep -q "Map State: IsViewable"; }
counter() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["runCounter"])' "$work/data/baza.json"
}
start_window() {  # start_window NAME: a windowed copy on the shared folder; sets app and wid
  printf '13 dump %s.json\n300 quit\n' "$1" >"$work/$1.script"
  "$build/picturebook" --content "$build/content" --data-dir "$work/data" --shots "$work" \
    --script "$work/$1.script" >"$work/$1.txt" 2>&1 &
  app=$!
  pids+=($app)
  wid="$(timeout 20 xdotool search --sync --onlyvisible --class pl.moonfolio.picturebooks | head -1)" ||
    fail "no window for the $1 copy"
  for _ in $(seq 600); do [ -s "$work/$1.json" ] && break; sleep 0.05; done
  [ -s "$work/$1.json" ] || fail "the $1 copy never reached home"
}

start_window first
first=$app
xdotool windowminimize "$wid"
for _ in $(seq 100); do viewable "$wid" || break; sleep 0.05; done
viewable "$wid" && fail "the window did not minimise"
before="$(sha256sum "$work/data/baza.json")"

status=0
timeout 20 "$build/picturebook" --content "$build/content" --data-dir "$work/data" >"$work/second.txt" 2>&1 ||
  status=$?
[ "$status" = 0 ] || fail "the second start exited $status: $(cat "$work/second.txt")"
grep -q "already open" "$work/second.txt" || fail "the second start said: $(cat "$work/second.txt")"
for _ in $(seq 100); do viewable "$wid" && break; sleep 0.05; done
viewable "$wid" || fail "the running copy's window was not brought back"
[ "$(xdotool getactivewindow)" = "$wid" ] || fail "the running copy's window is not the active one"
[ "$(windows)" = 1 ] || fail "$(windows) windows after the second start"
[ "$before" = "$(sha256sum "$work/data/baza.json")" ] || fail "the second start changed the settings record"
kill -0 "$first" 2>/dev/null || fail "the running copy ended"

# A headless run on its own folder is another matter.
SDL_AUDIODRIVER=dummy "$build/picturebook" --headless --content "$build/content" --data-dir "$work/other" \
  --quit-after 3 >"$work/headless.txt" 2>&1 || fail "a headless run beside it: $(cat "$work/headless.txt")"

# Killed, the copy leaves its lock file and socket; neither keeps the next start out.
kill -9 "$first"
wait "$first" 2>/dev/null || true
[ -e "$work/data/instance.lock" ] && [ -S "$work/data/instance.sock" ] || fail "nothing left to be stale"
[ "$(counter)" = 1 ] || fail "run counter $(counter) after the first start"
start_window third
xdotool windowactivate --sync "$wid"
xdotool key --window "$wid" alt+F4
wait "$app" || fail "the third copy exited $?: $(cat "$work/third.txt")"
[ "$(counter)" = 2 ] || fail "run counter $(counter) after the start that followed the kill"
echo "PASS"
