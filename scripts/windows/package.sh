#!/usr/bin/env bash
# Packs the Windows folder made by build.sh into picturebook-windows.zip and, with NSIS,
# picturebook-setup.exe. Usage: package.sh WINDOWS_BUILD
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
win="$(realpath -m "${1:-$here/build-windows}")"
dist="$win/dist/PictureBooks"
version="$(sed -n 's/.*"version": *"\([^"]*\)".*/\1/p' "$here/data/app.json" | head -n1)"
[ -f "$dist/picturebook.exe" ] || { echo "windows-package: run make windows first" >&2; exit 1; }

zip_file="$win/picturebook-windows.zip"
setup="$win/picturebook-setup.exe"
# Both packages newer than everything they hold (and than the installer script): nothing to do.
if [ -f "$zip_file" ] && [ -f "$setup" ] && [ "$setup" -nt "$here/packaging/windows/installer.nsi" ] &&
  [ -z "$(find "$dist" -newer "$zip_file" -print -quit)" ] && [ -z "$(find "$dist" -newer "$setup" -print -quit)" ]; then
  echo "windows-package: $zip_file and $setup are up to date"
  exit 0
fi
rm -f "$zip_file"
(cd "$win/dist" && zip -q -r -X "$zip_file" PictureBooks)

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$dist" -DICON="$win/generated/picturebook.ico" \
  -DOUTFILE="$setup" "$here/packaging/windows/installer.nsi"
echo "windows-package: $zip_file ($(du -h "$zip_file" | cut -f1)), $setup ($(du -h "$setup" | cut -f1))"
