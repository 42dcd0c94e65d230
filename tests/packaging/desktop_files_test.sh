#!/usr/bin/env bash
# The installed desktop entry and AppStream metadata pass Debian's validators, and the icon the
# entry names is installed in every theme size and as SVG. With a homepage configured, the
# metadata names it and lists the screenshots the harness makes, and still validates.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (desktop-file-utils, appstream)"
    exit 77
  fi
done
stage_install desktop
share="$work/stage/usr/share"
entry="$share/applications/pl.moonfolio.picturebooks.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/pl.moonfolio.picturebooks.metainfo.xml" || fail "appstreamcli validate"
icon="$(sed -n 's/^Icon=//p' "$entry")"
for size in 16 24 32 48 64 128 256 512; do
  png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no $size px icon"
  file "$png" | grep -q "$size x $size" || fail "$png is not $size x $size"
done
svg="$share/icons/hicolor/scalable/apps/$icon.svg"
grep -q "<svg" "$svg" || fail "no scalable icon"
linux="$here/../../packaging/linux"
cmake -DIN="$linux/pl.moonfolio.picturebooks.metainfo.xml.in" -DOUT="$work/web.metainfo.xml" \
  -DHOMEPAGE=https://example.org/picturebooks -P "$linux/metainfo.cmake" || fail "metainfo.cmake"
appstreamcli validate --no-net "$work/web.metainfo.xml" || fail "appstreamcli validate, with a homepage"
grep -q '<url type="homepage">https://example.org/picturebooks</url>' "$work/web.metainfo.xml" || fail "no homepage"
bash "$linux/make-screenshots.sh" "$build" "$work/shots" >/dev/null || fail "make-screenshots.sh"
for name in home settings story; do
  grep -q ">https://example.org/picturebooks/screenshots/$name.png<" "$work/web.metainfo.xml" ||
    fail "the metadata does not list $name.png"
  file "$work/shots/$name.png" | grep -q "1280 x 720" || fail "$name.png: $(file "$work/shots/$name.png")"
done
echo "desktop files: ok"
