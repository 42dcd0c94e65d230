#!/usr/bin/env bash
# Builds the web edition and gathers the site a static host serves: the page, the program
# (.js, .wasm and the threads' worker), the manifest with its icons and the content in
# packages, one for what home needs and one per book.
# Usage: site.sh WEB_BUILD LINUX_BUILD; JOBS and WERROR as for the Linux build.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web="$(realpath -m "${1:-$here/build-web}")"
linux="$(realpath -m "${2:-$here/build}")"
deps="${PB_WEB_DEPS:-$web/deps}"
jobs="${JOBS:-4}"
site="$web/site"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

if [ ! -d "$linux/content" ] || [ ! -f "$linux/embedded/samples.png" ]; then
  echo "web: the content of the Linux build is missing in $linux (run make build first)" >&2
  exit 1
fi

if [ ! -f "$web/program/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$web/program" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/emscripten-web.cmake" \
    -DPB_WEB_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$deps" -DPB_LINUX_BUILD="$linux" \
    -DPB_FONTS_DIR="$linux/fonts" -DCMAKE_BUILD_TYPE=Release -DPB_WERROR="${WERROR:-OFF}"
else
  cmake "$web/program" -DPB_WERROR="${WERROR:-OFF}" >/dev/null
fi
cmake --build "$web/program" -j "$jobs" --target picturebook

rm -rf "$site.new"
mkdir -p "$site.new/icons" "$site.new/content"
cp "$web"/program/picturebook.{js,wasm,worker.js} "$site.new/"
cp "$here"/packaging/web/{index.html,boot.js,manifest.webmanifest} "$site.new/"

# The icons of the manifest, from the same drawing as the desktop's. A maskable icon is cut to
# any shape by the phone: the drawing is kept inside the middle 80 % on the theme colour.
icons="$linux/embedded/icon"
convert "$icons/256.png" -resize 192x192 "$site.new/icons/192.png"
cp "$icons/512.png" "$site.new/icons/512.png"
for size in 192 512; do
  inner=$((size * 8 / 10))
  convert "$icons/512.png" -resize "${inner}x${inner}" -background '#29317c' -gravity center \
    -extent "${size}x${size}" "$site.new/icons/maskable-$size.png"
done

# The content in packages. "interface" holds what home plays (its music, the welcome and
# question voices) and is in place before the program starts; each book's pictures, voices and
# music are a package of their own (pack.py), fetched when the book opens. The program reads
# them all as files under /content.
content="$linux/content"
packager=/usr/share/emscripten/tools/file_packager.py
interface=()
for f in "$content"/sounds/* "$content"/music/*; do
  rel="${f#"$content"/}"
  case "$rel" in
    sounds/book[0-9]* | music/book[0-9]*) ;;
    *) interface+=(--preload "$content/$rel@/content/$rel") ;;
  esac
done
# Its reminder about -sFORCE_FILESYSTEM (which the program has) is kept out of the output.
(cd "$site.new/content" && python3 "$packager" interface.data "${interface[@]}" \
  --js-output=interface.js 2>"$web/package-interface.log") || { cat "$web/package-interface.log" >&2; exit 1; }
echo '["content/interface.js"]' >"$site.new/packages.json"
for dir in "$content"/book[0-9]*; do
  book="$(basename "$dir")"
  parts=("$book")
  [ -d "$content/sounds/$book" ] && parts+=("sounds/$book")
  [ -f "$content/music/$book.mp3" ] && parts+=("music/$book.mp3")
  python3 "$here/scripts/web/pack.py" "$site.new/content/$book" "$content" "${parts[@]}"
done

# The offline worker's store is named by a digest of everything it keeps; it fetches the files
# home needs when it is installed (the rest, the books, as they are first opened).
version="$(cd "$site.new" && find . -type f | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-16)"
shell="$(cd "$site.new" && find . -type f -not -path './content/book*' | LC_ALL=C sort |
  sed 's#^\./##' | python3 -c 'import json,sys; print(json.dumps(["./"] + [l.strip() for l in sys.stdin]))')"
sed -e "s/@VERSION@/$version/" -e "s#@SHELL@#$shell#" "$here/packaging/web/sw.js" >"$site.new/sw.js"

rm -rf "$site"
mv "$site.new" "$site"
echo "web: $site ($(du -sh "$site" | cut -f1)): program $(du -ch "$site"/picturebook.* | tail -n1 | cut -f1)," \
  "content $(du -sh "$site/content" | cut -f1)"
