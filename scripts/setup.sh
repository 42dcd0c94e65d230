#!/usr/bin/env bash
# Installs what the build needs on a Debian machine: system packages that are missing and the
# fonts from the npm registry. Safe to run again; it only acts on what is absent.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$here/build}"

packages=(
  build-essential cmake pkg-config git ca-certificates
  libsdl2-dev libwebp-dev libpng-dev libjpeg62-turbo-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev
  libsndfile1-dev libmpg123-dev libmp3lame-dev
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libqrencode-dev libespeak-ng-dev espeak-ng-data
  # the narrator of five languages (SVOX Pico) and its voices, from the archive's non-free part
  libttspico-dev libttspico-data
  libgl1-mesa-dri libegl1 libgles2 libegl-mesa0
  # the installed-tree tests and `make package`: validators of the desktop files, the Debian
  # package tools and lintian; the window tests run on a virtual X server with a window manager
  # and take screenshots of the window
  desktop-file-utils appstream dpkg-dev fakeroot file lintian
  xvfb openbox x11-utils xdotool imagemagick
  clang-14 libclang-rt-14-dev clang-format-14
  # the compiler cache of every build (Makefile)
  ccache
)
# A machine may carry its own Node.js; Debian's is only a fallback.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

# With --windows: what the Windows build needs as well (cross compiler, Wine and an X server
# to test under, the installer maker, meson for the libraries that build only with it) and a
# source entry for the same archive, so the libraries are built from Debian's own sources.
# With --fuzz: the source entry alone, for the fuzz build's instrumented libraries.
windows=0 sources=0
case "${1:-}" in
  --windows) windows=1 sources=1 ;;
  --fuzz) sources=1 ;;
esac
if ((windows)); then
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis zip xvfb xauth
    dpkg-dev meson ninja-build imagemagick)
fi

# With --web: the WebAssembly build (Debian's emscripten, whose optimiser needs Debian's acorn
# beside the machine's Node.js), the source entry and build tools of the cross-built libraries,
# and Chromium for the browser tests.
web=0
if [ "${1:-}" = "--web" ]; then web=1 sources=1; fi
if ((web)); then
  packages+=(emscripten node-acorn chromium dpkg-dev meson ninja-build imagemagick)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=900)

updated=0
if ((sources)); then
  src_list=/etc/apt/sources.list.d/picturebook-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src ' /etc/apt/sources.list; then
    echo "setup: adding the source entry of the archive"
    # The same archive, suites and components as the binary entries, for source packages.
    awk 'BEGIN { RS=""; ORS="\n\n" } /Types:[^\n]*deb/ && /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      /etc/apt/sources.list.d/*.sources 2>/dev/null | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    if [ ! -s "$src_list" ] && [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee "$src_list.list" >/dev/null
      "${sudo_cmd[@]}" rm -f "$src_list"
    fi
    "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -q
    updated=1
  fi
fi

# SVOX Pico is the one package taken from the archive's non-free component: where no entry names
# that component, an entry for it with the archive's own suites and key, and a pin that keeps
# every other package of it out, so an upgrade never brings in anything else from there. A
# machine that has the component already keeps it as it is. (The firmware component,
# non-free-firmware, is another one.)
pico_list=/etc/apt/sources.list.d/picturebook-pico.sources
pico_pin=/etc/apt/preferences.d/picturebook-pico
names_non_free() {
  grep -Eqs '^[^#]*[[:space:]]non-free([[:space:]]|$)' /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}
if ! apt-cache show libttspico-dev >/dev/null 2>&1; then
  if ! names_non_free; then
    echo "setup: adding the archive's non-free component for SVOX Pico alone"
    printf '%s\n' \
      'Package: libttspico0 libttspico-dev libttspico-data' 'Pin: release c=non-free' 'Pin-Priority: 500' '' \
      'Package: *' 'Pin: release c=non-free' 'Pin-Priority: -1' | "${sudo_cmd[@]}" tee "$pico_pin" >/dev/null
    awk 'BEGIN { RS=""; ORS="\n\n" } /Types:[^\n]*deb([ \n]|$)/ && /URIs:[^\n]*debian\/?(\n|$)/ && !/security/ {
           sub(/Types:[^\n]*/, "Types: deb"); sub(/Components:[^\n]*/, "Components: non-free"); print }' \
      /etc/apt/sources.list.d/*.sources 2>/dev/null | "${sudo_cmd[@]}" tee "$pico_list" >/dev/null
    if [ ! -s "$pico_list" ] && [ -f /etc/apt/sources.list ]; then
      awk '$1 == "deb" && $2 ~ /debian\/?$/ { print $1, $2, $3, "non-free" }' /etc/apt/sources.list |
        "${sudo_cmd[@]}" tee "$pico_list.list" >/dev/null
      "${sudo_cmd[@]}" rm -f "$pico_list"
    fi
  fi
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -q
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  ((updated)) || "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -q
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

# Fonts: fetched into the build folder, never into the repository, at the exact versions of
# scripts/fonts/package-lock.json; npm checks each package against the lock's integrity hash and
# stops on a mismatch. Fetched again when the pins change.
fonts_dir="$build_dir/fonts"
pins="$here/scripts/fonts"
if [ ! -f "$fonts_dir/.complete" ] || ! cmp -s "$pins/package-lock.json" "$fonts_dir/npm/package-lock.json"; then
  echo "setup: fetching fonts"
  rm -rf "$fonts_dir/npm" "$fonts_dir/.complete"
  mkdir -p "$fonts_dir/npm"
  cp "$pins/package.json" "$pins/package-lock.json" "$fonts_dir/npm/"
  (cd "$fonts_dir/npm" && npm ci --no-audit --no-fund --silent)
  src="$fonts_dir/npm/node_modules/@fontsource"
  cp "$src/poppins/files/poppins-latin-600-normal.woff" "$fonts_dir/"
  cp "$src/poppins/files/poppins-latin-ext-600-normal.woff" "$fonts_dir/"
  cp "$src/gluten/files/gluten-latin-400-normal.woff" "$fonts_dir/"
  cp "$src/gluten/files/gluten-latin-ext-400-normal.woff" "$fonts_dir/"
  for w in 400 700; do
    cp "$src/noto-sans-arabic/files/noto-sans-arabic-arabic-$w-normal.woff" "$fonts_dir/"
  done
  touch "$fonts_dir/.complete"
fi
echo "setup: ready"
