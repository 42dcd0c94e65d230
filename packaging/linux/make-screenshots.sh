#!/usr/bin/env bash
# Makes the screenshots the AppStream metadata lists (packaging/linux/metainfo.cmake) with the
# headless harness, into a folder to publish under the configured screenshots address.
# Usage: make-screenshots.sh BUILD OUTPUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "$1" && pwd)"
out="$2"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy "$build/picturebook" --headless --screen 1280x720 --lang en --seed 1 \
  --content "$build/content" --data-dir "$data" --shots "$out" --script "$here/screenshots.script" >/dev/null
for name in home settings story; do
  [ -s "$out/$name.png" ] || { echo "make-screenshots: no $name.png" >&2; exit 1; }
done
echo "make-screenshots: $out/{home,settings,story}.png"
