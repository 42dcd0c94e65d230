# Shared by the installed-tree tests: a staged install of the build into a temporary folder.
set -euo pipefail

build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Installs the components named (all when none) under $work/stage with the prefix /usr.
stage_install() {
  if (($#)); then
    for c in "$@"; do
      DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --component "$c" >/dev/null
    done
  else
    DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
  fi
}
