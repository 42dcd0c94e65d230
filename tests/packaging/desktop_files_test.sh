#!/usr/bin/env bash
# The installed desktop entry and AppStream metadata pass Debian's validators, and the icon the
# entry names is installed in every theme size and as SVG.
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
echo "desktop files: ok"
