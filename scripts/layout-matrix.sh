#!/usr/bin/env bash
# Runs the layout matrix headless: every screen shape of the list below in every language
# given, each with scripts/layout-matrix.script. Writes the screenshots and a contact sheet per
# shape and language to OUT (default build/layout-matrix) and prints every layout problem found.
# Usage: [SCREENS="WxH ..."] scripts/layout-matrix.sh [BUILD_DIR] [OUT] [LANGS...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
out="${2:-$build/layout-matrix}"
shift $(($# > 2 ? 2 : $#)) || true
langs=("$@")
[ ${#langs[@]} -eq 0 ] && langs=(en ar fr de)
screens=(${SCREENS:-1080x2400 2400x1080 1920x1080 2048x1536 1536x2048 2520x1080 1400x800})
mkdir -p "$out"
problems=0
for screen in "${screens[@]}"; do
  for lang in "${langs[@]}"; do
    cell="$out/$screen-$lang"
    rm -rf "$cell" && mkdir -p "$cell"
    os=and
    [ "$screen" = 1400x800 ] && os=wia
    SDL_AUDIODRIVER=dummy "$build/picturebook" --headless --screen "$screen" --lang "$lang" --os "$os" \
      --seed 1 --data-dir "$cell/data" --content "$build/content" --script "$here/layout-matrix.script" \
      --shots "$cell" --log "$cell/log.json" >/dev/null 2>"$cell/stderr.txt" || echo "$screen $lang: run failed"
    while IFS= read -r line; do
      echo "$screen $lang: $line"
      problems=$((problems + 1))
    done < <(grep '"kind":"layout"' "$cell/log.json" | grep -v '"problems":\[\]' || true)
    if command -v montage >/dev/null; then
      montage -label '%t' "$cell"/{home,picker,settings,gate,about,pause}.png -tile 3x2 -geometry 640x640+6+6 \
        -background '#444' -fill white "$out/sheet-$screen-$lang.png" 2>/dev/null || true
    fi
  done
done
echo "cells with problems: $problems"
