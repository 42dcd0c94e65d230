#!/usr/bin/env bash
# Contact sheets of the seven stories as a parent sees them: one frame in the middle of every
# line, on a landscape (2400x1080), a portrait (1080x2400) and a 4:3 (2048x1536) screen.
#
#   scripts/story-sheets.sh [BUILD_DIR] [OUT_DIR] [bookN ...]
#
# The frames come from the staging check of the content tests, which plays every book on the
# generated content; the sheets are drawn with ImageMagick's montage.
set -euo pipefail
build=${1:-build}
out=${2:-$build/story-sheets}
shift $(($# > 2 ? 2 : $#))
books=("$@")
[ ${#books[@]} -gt 0 ] || books=(book1 book2 book3 book4 book5 book6 book7)
mkdir -p "$out/frames"
filter=$(printf 'AllBooks/BookStagingTest.EveryAttachedPart*/%s:' "${books[@]}")
PB_STORY_SHOTS="$(cd "$out/frames" && pwd)" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
  "$build/content_tests" --gtest_filter="${filter%:}" >/dev/null || true
for book in "${books[@]}"; do
  for shape in landscape portrait 4x3; do
    frames=("$out/frames/${book}_${shape}"_*.png)
    [ -e "${frames[0]}" ] || continue
    case $shape in
      landscape) tile=4x geometry=600x270+6+6 ;;
      portrait) tile=10x geometry=160x356+6+6 ;;
      *) tile=5x geometry=400x300+6+6 ;;
    esac
    montage "${frames[@]}" -label '%t' -geometry "$geometry" -tile "$tile" -background '#333' -fill white \
      "$out/${book}_${shape}.png"
  done
done
echo "contact sheets in $out"
