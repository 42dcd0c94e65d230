#!/usr/bin/env bash
# Fails when a layer includes a layer above it: the engine knows neither the runtime nor the
# application, the runtime does not know the application. Each layer is a library of its own
# (CMakeLists.txt), so an upward include links only by luck of the order and breaks the tests
# that build one layer without the others. Prints every offending line as FILE:LINE: TEXT.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

status=0
# check LAYER FORBIDDEN...: an include of a path that starts (after any ../) with a forbidden layer.
check() {
  local layer="$1" found
  shift
  local above
  above="$(IFS='|'; echo "$*")"
  found="$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\.\./)*($above)/" "src/$layer" || true)"
  if [ -n "$found" ]; then
    echo "check-layers: src/$layer includes a layer above it ($*):" >&2
    echo "$found" >&2
    status=1
  fi
}
check engine runtime app
check runtime app
if ((status == 0)); then echo "check-layers: engine < runtime < app, no include upwards"; fi
exit "$status"
