#!/usr/bin/env bash
# Cross-builds the Windows programs and gathers a folder a Windows user can unzip and run:
# picturebook.exe, the DLLs it loads, the content and the fonts with their licences.
# Usage: build.sh WINDOWS_BUILD LINUX_BUILD; JOBS and WERROR as for the Linux build.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
win="$(realpath -m "${1:-$here/build-windows}")"
linux="$(realpath -m "${2:-$here/build}")"
deps="${PB_WINDOWS_DEPS:-$win/deps}"
jobs="${JOBS:-4}"
triple=x86_64-w64-mingw32

if [ ! -d "$linux/content" ] || [ ! -f "$linux/embedded/samples.png" ]; then
  echo "windows: the content of the Linux build is missing in $linux (run make build first)" >&2
  exit 1
fi

if [ ! -f "$win/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$win" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
    -DPB_WINDOWS_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$deps" -DPB_LINUX_BUILD="$linux" \
    -DPB_FONTS_DIR="$linux/fonts" -DCMAKE_BUILD_TYPE=Release -DPB_WERROR="${WERROR:-OFF}"
else
  cmake "$win" -DPB_WERROR="${WERROR:-OFF}" >/dev/null
fi
# The content tests check what the Linux build generated; they do not run under Wine.
cmake --build "$win" -j "$jobs" --target picturebook engine_tests runtime_tests app_tests

# The DLLs a program loads, found by following its imports through the libraries built for
# Windows and the compiler's own runtime; the system's DLLs are left to Windows.
search_dirs=("$deps/bin" "$(dirname "$($triple-g++-posix -print-libgcc-file-name)")" "/usr/$triple/lib")
find_dll() {
  local d
  for d in "${search_dirs[@]}"; do
    if [ -f "$d/$1" ]; then
      echo "$d/$1"
      return 0
    fi
  done
  return 1
}
declare -A seen=()
collect() {
  local file="$1" dll path
  for dll in $($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    [ -n "${seen[$dll]:-}" ] && continue
    path="$(find_dll "$dll")" || continue
    seen[$dll]="$path"
    collect "$path"
  done
}
collect "$win/picturebook.exe"
app_dlls=("${seen[@]}")
for exe in "$win"/*_tests.exe; do collect "$exe"; done
for dll in "${!seen[@]}"; do cp -u "${seen[$dll]}" "$win/"; done

# The folder to ship.
dist="$win/dist/PictureBooks"
mkdir -p "$dist/fonts" "$dist/licences" "$dist/content"
# The shipped binaries are stripped (libstdc++ alone is 23.7 MB with its debug information and
# 4.3 MB without); the debug information stays beside the build in debug/, each binary naming
# its file there for a debugger.
debug="$win/debug"
mkdir -p "$debug"
ship() {  # ship FILE: its stripped copy into the folder to ship, its debug information kept
  local name
  name="$(basename "$1")"
  [ -f "$dist/$name" ] && [ "$debug/$name.debug" -nt "$1" ] && return 0
  $triple-objcopy --only-keep-debug "$1" "$debug/$name.debug"
  $triple-objcopy --strip-debug --strip-unneeded --add-gnu-debuglink="$debug/$name.debug" "$1" "$dist/$name"
}
ship "$win/picturebook.exe"
for dll in "${app_dlls[@]}"; do ship "$dll"; done
# The content without the generators' hidden stamps and manifests, which only the build reads.
(cd "$linux/content" && find . -path '*/.*' -prune -o -type f -print0 | xargs -0 -r cp -a -u --parents -t "$dist/content/")
find "$dist/content" -name '.*' -prune -exec rm -rf {} +
cp -u "$linux"/fonts/*.woff "$dist/fonts/"
cp -u "$here"/LICENSES/* "$dist/licences/"
# The licences of the libraries in the DLLs (and of the compiler's runtime), as Debian states them.
for copyright in "$deps"/.work/src/*/debian/copyright; do
  [ -f "$copyright" ] || continue
  name="$(basename "$(dirname "$(dirname "$copyright")")")"
  cp -u "$copyright" "$dist/licences/$name.txt"
done
for doc in gcc-mingw-w64-base mingw-w64-common; do
  if [ -f "/usr/share/doc/$doc/copyright" ]; then cp -u "/usr/share/doc/$doc/copyright" "$dist/licences/$doc.txt"; fi
done
# Beside the test programs too, so the build folder itself runs as shipped.
[ -e "$win/content" ] || ln -s "$dist/content" "$win/content"
echo "windows: $dist ($(du -sh "$dist" | cut -f1)) holds picturebook.exe with ${#app_dlls[@]} DLLs"
