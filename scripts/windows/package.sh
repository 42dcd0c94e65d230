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
rm -f "$zip_file"
(cd "$win/dist" && zip -q -r -X "$zip_file" PictureBooks)

setup="$win/picturebook-setup.exe"
makensis -V2 -DVERSION="$version" -DSOURCE="$dist" -DICON="$win/generated/picturebook.ico" \
  -DOUTFILE="$setup" "$here/packaging/windows/installer.nsi"
echo "windows-package: $zip_file ($(du -h "$zip_file" | cut -f1)), $setup ($(du -h "$setup" | cut -f1))"
