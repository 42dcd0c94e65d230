#!/usr/bin/env bash
# Fails when a C++ file in git differs from what clang-format makes of it (.clang-format), naming
# each such file. `scripts/check-format.sh --fix` formats them in place instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
format="$(command -v clang-format-14 || command -v clang-format)"

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# Twenty files a call, one call a core: the names of the unclean ones come back.
mapfile -t unclean < <(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" sh -c \
  'for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$format")
if ((${#unclean[@]})); then
  echo "check-format: not formatted (scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${unclean[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files as clang-format makes them"
