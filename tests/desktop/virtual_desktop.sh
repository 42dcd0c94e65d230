# shellcheck shell=bash
# Sourced by the tests of a real window. `virtual_desktop TOOL...` skips the test (status 77)
# when Xvfb, openbox or one of the tools named is missing, keeps a work folder and the processes
# the test starts (in `pids`) until it ends, and starts a virtual X server of 1920 x 1080 under a
# window manager as DISPLAY, with SDL left to its desktop video driver.
virtual_desktop() {
  local tool
  for tool in Xvfb openbox "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (xvfb, openbox, x11-utils, xdotool)"
      exit 77
    fi
  done
  work="$(mktemp -d)"
  pids=()
  trap cleanup EXIT
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
