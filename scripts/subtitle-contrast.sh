#!/usr/bin/env bash
# The subtitle-contrast check: every line of every book in English and Arabic, played on a wide
# phone (2400x1080) and a 4:3 tablet (2048x1536), each subtitle read off the frame as it is shown
# and again 2.5 s later. Prints the ten lines that read worst (text against the picture round it,
# the lit word against the picture and apart from the rest of the line) and fails when a line
# reads below 4.5:1 or its lit word below 3:1.
#
#   scripts/subtitle-contrast.sh [BUILD_DIR] [SHOTS_DIR] [bookN ...]
#
# With SHOTS_DIR, every frame read is kept there as <screen>_<language>_<book>_<line>_<time>.png.
set -euo pipefail
build=${1:-build}
shots=${2:-}
shift $(($# > 2 ? 2 : $#))
books="$*"
[ -x "$build/app_tests" ] || { echo "no $build/app_tests: run make build first" >&2; exit 1; }
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  export PB_CONTRAST_SHOTS="$(cd "$shots" && pwd)"
fi
[ -z "$books" ] || export PB_CONTRAST_BOOKS="$books"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$build/app_tests" \
  --gtest_filter='*SubtitleOnScreens.*' --gtest_brief=1 | tee "$log" | grep -v '^worst: ' || status=$?
echo "the ten lines that read worst (text against the picture round it; the lit word against it"
echo "and its colour difference from the rest of the line):"
grep '^worst: ' "$log" | sort -n -k2 | head -10 | cut -c16-
exit $status
