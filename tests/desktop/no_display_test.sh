#!/usr/bin/env bash
# Without a display, a windowed run (with or without --realtime) stops with one clear line
# instead of running a window nobody sees unpaced; headless real time still runs.
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for args in "--realtime" ""; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "$build/picturebook" $args --content "$build/content" --data-dir "$work/data" --quit-after 2 \
    >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: '$args' without a display exited $status"; exit 1; }
  grep -q "no display" "$work/err.txt" || { echo "FAIL: '$args': $(cat "$work/err.txt")"; exit 1; }
done
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$build/picturebook" --headless --realtime \
  --content "$build/content" --data-dir "$work/data" --quit-after 1 >/dev/null 2>&1 ||
  { echo "FAIL: headless real time does not run"; exit 1; }
echo "no display: ok"
