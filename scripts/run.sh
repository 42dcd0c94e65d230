#!/usr/bin/env bash
# Starts the application: in a window where there is a display, otherwise the headless demo,
# which writes its screenshots to a folder it names.
set -euo pipefail
build="${1:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/picturebook" --content "$build/content"
fi
out="$build/demo"
mkdir -p "$out"
echo "No display found: running the headless demo; screenshots go to $out"
cd "$build"
exec ./picturebook --headless --content content --data-dir demo/data --log demo/log.jsonl \
  --script "$(cd .. && pwd)/scripts/demo.script" --shots demo
