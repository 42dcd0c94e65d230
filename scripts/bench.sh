#!/usr/bin/env bash
# Runs every benchmark and prints each figure as one line "name: value unit".
set -uo pipefail
build="${1:-build}"
export SDL_AUDIODRIVER=dummy
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  out=$("$b" --content "$build/content" 2>/dev/null) || status=1
  printf '%s\n' "$out" | grep -E '^[a-z0-9_]+: ' || true
done
exit $status
