#!/usr/bin/env bash
# The Debian package holds the binary, the content, the desktop entry, the metadata and the
# icons, and its dependencies come from the binary's libraries.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

for tool in dpkg-deb dpkg-shlibdeps cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (dpkg-dev, cmake)"
    exit 77
  fi
done
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt"; fail "cpack"; }
deb="$(ls "$work"/pkg/*.deb)"
dpkg-deb --contents "$deb" >"$work/contents.txt"
for path in ./usr/bin/picturebook ./usr/share/picturebook/content/music/ ./usr/share/picturebook/content/sounds/ \
  ./usr/share/applications/pl.moonfolio.picturebooks.desktop \
  ./usr/share/metainfo/pl.moonfolio.picturebooks.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/pl.moonfolio.picturebooks.png \
  ./usr/share/icons/hicolor/scalable/apps/pl.moonfolio.picturebooks.svg; do
  grep -qF " $path" "$work/contents.txt" || fail "the package lacks $path"
done
depends="$(dpkg-deb --field "$deb" Depends)"
for lib in libsdl2 libcurl libwebp libc6 libgl1; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "package: ok ($(du -h "$deb" | cut -f1), Depends: $depends)"
