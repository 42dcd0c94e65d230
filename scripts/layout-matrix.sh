#!/usr/bin/env bash
# Runs the layout matrix headless: every screen shape of scripts/layout-matrix.shapes in every
# language given, one application per language and platform that turns and resizes through the
# shapes, a round of scripts/layout-matrix.script on each. Writes the screenshots and a contact
# sheet per shape and language to OUT (default build/layout-matrix) and prints every layout
# problem found.
# Usage: scripts/layout-matrix.sh [BUILD_DIR] [OUT] [LANGS...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
out="${2:-$build/layout-matrix}"
shift $(($# > 2 ? 2 : $#)) || true
langs=("$@")
[ ${#langs[@]} -eq 0 ] && langs=(en ar fr de)
mkdir -p "$out"

# The cell name of a shape line: "2340x1080" or "2340x1080_insets_0_0_90_90".
cell_of() { [ -z "${2:-}" ] || [ "$2" = 0,0,0,0 ] && echo "$1" || echo "$1_insets_${2//,/_}"; }

# The whole run's script for the shapes of one platform, on stdout.
script_for() {
  local os="$1" start=9 first=1 screen insets shape_os cell
  while read -r screen insets shape_os; do
    [ "${shape_os:-and}" = "$os" ] || continue
    insets="${insets:-0,0,0,0}"
    cell="$(cell_of "$screen" "$insets")"
    if [ $first -eq 0 ]; then
      echo "$start insets ${insets//,/ }"
      echo "$start resize ${screen/x/ }"
    fi
    awk -v t="$start" -v cell="$cell" '/^[0-9]/ {
        $1 = $1 + t
        if ($2 == "screenshot" || $2 == "dump") $3 = cell "-" $3
        print }' "$here/layout-matrix.script"
    start=$((start + 20)) first=0
  done < <(grep -v '^#' "$here/layout-matrix.shapes")
  echo "$((start + 1)) quit"
}

problems=0
for os in and wia; do
  read -r first_screen first_insets _ < <(grep -v '^#' "$here/layout-matrix.shapes" | awk -v os="$os" '($3 == "" ? "and" : $3) == os' | head -1)
  for lang in "${langs[@]}"; do
    run="$out/run-$os-$lang"
    rm -rf "$run" && mkdir -p "$run"
    script_for "$os" > "$run/matrix.script"
    SDL_AUDIODRIVER=dummy "$build/picturebook" --headless --screen "$first_screen" --insets "${first_insets:-0,0,0,0}" \
      --lang "$lang" --os "$os" --seed 1 --data-dir "$run/data" --content "$build/content" \
      --script "$run/matrix.script" --shots "$run" --log "$run/log.json" >/dev/null 2>"$run/stderr.txt" ||
      echo "$os $lang: run failed"
    while IFS= read -r line; do
      echo "$os $lang: $line"
      problems=$((problems + 1))
    done < <(grep '"kind":"layout"' "$run/log.json" | grep -v '"problems":\[\]' || true)
    if command -v montage >/dev/null; then
      for home in "$run"/*-home.png; do
        [ -e "$home" ] || continue
        cell="$(basename "$home" -home.png)"
        montage -label '%t' "$run/$cell"-{home,picker,settings,gate,about,pause}.png -tile 3x2 \
          -geometry 640x640+6+6 -background '#444' -fill white "$out/sheet-$cell-$lang.png" 2>/dev/null || true
      done
    fi
  done
done
echo "checks with problems: $problems"
