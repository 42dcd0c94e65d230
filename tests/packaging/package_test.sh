#!/usr/bin/env bash
# The Debian package holds the binary, the content (without the generators' hidden files), the
# desktop entry, the metadata, the icons, the manual page and a copyright file naming every
# licence of LICENSES/; its dependencies come from the binary's libraries; lintian finds no
# error in it.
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
! grep -q "/content/.*/\.\|/content/\." "$work/contents.txt" || fail "hidden files in the content: $(grep -m3 "/content/.*/\.\|/content/\." "$work/contents.txt")"
for path in ./usr/share/doc/picturebook/copyright ./usr/share/doc/picturebook/changelog.gz \
  ./usr/share/man/man1/picturebook.1.gz; do
  grep -qF " $path" "$work/contents.txt" || fail "the package lacks $path"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/picturebook/copyright >"$work/copyright"
for licence in "$here"/../../LICENSES/*; do
  grep -qxF "==> $(basename "$licence") <==" "$work/copyright" || fail "the copyright file lacks $(basename "$licence")"
done
if command -v lintian >/dev/null; then
  lintian "$deb" >"$work/lintian.txt" 2>&1 || true
  ! grep -q "^E:" "$work/lintian.txt" || fail "lintian: $(grep "^E:" "$work/lintian.txt")"
  echo "lintian: $(grep -c "^[EW]:" "$work/lintian.txt" || true) errors and warnings"
else
  echo "lintian is not installed: its check is left out"
fi
depends="$(dpkg-deb --field "$deb" Depends)"
for lib in libsdl2 libcurl libwebp libc6 libgl1; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "package: ok ($(du -h "$deb" | cut -f1), Depends: $depends)"
