#!/usr/bin/env bash
# Runs every benchmark and prints each figure as one line "name: value unit". The benchmarks
# whose figures depend on the renderer's threads run a second time with two of them (Mesa's
# software renderer reads LP_NUM_THREADS), their figures named with the suffix _2threads.
set -uo pipefail
build="${1:-build}"
export SDL_AUDIODRIVER=dummy
status=0
figures() {
  local out
  out=$("$@" 2>/dev/null) || status=1
  printf '%s\n' "$out" | grep -E '^[a-z0-9_]+: ' || true
}
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  figures "$b" --content "$build/content"
  case "$(basename "$b")" in
    bench_steps | bench_frame | bench_home | bench_moments | bench_window)
      LP_NUM_THREADS=2 figures "$b" --content "$build/content" --suffix _2threads
      ;;
  esac
done
exit $status
