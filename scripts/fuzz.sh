#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded time on a copy of
# its committed seed corpus. Fails on the first finding (crash, leak, sanitizer report, timeout
# or memory blow-up); the input that caused it is left in the artifacts folder. Prints one line
# per target with its executions per second, the coverage it reached and its corpus size. The
# decoders' libraries are built instrumented first (scripts/fuzz-deps.sh, once).
#   FUZZ_SECONDS  seconds per target (default 20)
#   FUZZ_BUILD    build folder (default build-fuzz)
#   FUZZ_DEPS     prefix of the instrumented libraries (default build-fuzz-deps, kept by make clean)
#   FUZZ_TARGETS  targets to run (default all)
#   FUZZ_PARALLEL targets run at the same time, each on its own core (default 2)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD:-$here/build-fuzz}"
deps="${FUZZ_DEPS:-$here/build-fuzz-deps}"
seconds="${FUZZ_SECONDS:-20}"
jobs="${JOBS:-$(nproc)}"
targets=(${FUZZ_TARGETS:-record window config atlas script server_reply webp mp3 wav})
parallel="${FUZZ_PARALLEL:-2}"

cc="$(command -v clang-14 || command -v clang)"
cxx="$(command -v clang++-14 || command -v clang++)"
JOBS="$jobs" bash "$here/scripts/fuzz-deps.sh" "$deps"
cmake -S "$here/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DPB_FUZZ_DEPS="$deps" >/dev/null
cmake --build "$build" -j "$jobs"

mkdir -p "$build/artifacts"

# Runs one target and writes its summary line to $build/$t.result; fails on a finding.
fuzz_target() {
  local t="$1" work="$build/corpus/$1" log="$build/$1.log" execs cov units seeds
  mkdir -p "$work"
  # The first folder collects what the run finds; the committed seeds are only read.
  # The libraries' undefined behaviour is built recoverable: it stops the run all the same,
  # unless the suppressions name it.
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$here/fuzz/ubsan-libraries.supp" \
    "$build/${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
      "$work" "$here/fuzz/corpus/$t" >"$log" 2>&1; then
    { echo "fuzz: $t FOUND A FAULT; see $log and $build/artifacts/"; tail -n 40 "$log"; } >"$build/$t.result"
    return 1
  fi
  execs="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)"
  # libFuzzer's last status line: the code edges reached and the finer features it counts.
  cov="$(sed -n 's/^#[0-9]*.* cov: \([0-9]*\) ft: \([0-9]*\) .*/coverage \1 blocks, \2 features/p' "$log" | tail -n 1)"
  units="$(ls "$work" | wc -l)"
  seeds="$(ls "$here/fuzz/corpus/$t" | wc -l)"
  echo "fuzz: $t: ${seconds} s, ${execs:-?} executions/s, ${cov:-coverage ?}, corpus ${units} inputs" \
    "(from ${seeds} seeds), no finding" >"$build/$t.result"
}

# A few targets at a time, each still for its full time; the summaries print in target order.
running=0
for t in "${targets[@]}"; do
  rm -f "$build/$t.result"
  fuzz_target "$t" &
  running=$((running + 1))
  if ((running >= parallel)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
status=0
for t in "${targets[@]}"; do
  cat "$build/$t.result" 2>/dev/null || { echo "fuzz: $t gave no result"; status=1; }
  if grep -q 'FOUND A FAULT' "$build/$t.result" 2>/dev/null; then status=1; fi
done
exit "$status"
