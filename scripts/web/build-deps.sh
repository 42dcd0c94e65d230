#!/usr/bin/env bash
# Cross-builds the libraries of the web edition with Debian's emscripten from the sources of
# Debian's own packages, static, into the prefix build-web/deps. Each library is built once:
# its stamp records the source version and the flags it was built with, and a change of either
# builds it again. Only what the program links, without the libraries' programs, tests and docs
# where their builds allow. emscripten's "ports" are never used: they download at build time.
# Usage: build-deps.sh [PREFIX [LIBRARY...]]: all of them, or only the ones named (whose own
# libraries must be built already or named too); JOBS sets the compile jobs of each library (default 4),
# DEPS_LANES how many libraries build at once (default 3).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
prefix="$(realpath -m "${1:-$here/build-web/deps}")"
only=("${@:2}")
jobs="${JOBS:-4}"
lanes="${DEPS_LANES:-3}"
work="$prefix/.work"
stamps="$prefix/.stamps"
toolchain="$here/cmake/emscripten-web.cmake"
cross_ini="$here/scripts/web/meson-cross.ini"
mkdir -p "$work/src" "$stamps"
export PB_WEB_PREFIX="$prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
# emscripten's optimiser is a Node.js program that needs Debian's acorn.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Threads need every object built with atomics; the whole program shares one memory.
web_cflags="-pthread -O2"

log() { echo "web deps: $*"; }

# shellcheck source=SCRIPTDIR/../debian-source.sh
source "$here/scripts/debian-source.sh"
# shellcheck source=SCRIPTDIR/../build-lanes.sh
source "$here/scripts/build-lanes.sh"
# Debian's source package NAME, unpacked once under the work folder; prints its folder.
source_of() { debian_source "$1" "$work/src" "make setup-web"; }
# The Debian version of an unpacked source folder.
source_version() { debian_source_version "$1"; }

cmake_lib() {
  local name="$1" source="$2"
  shift 2
  rm -rf "$work/build-$name"
  cmake -S "$source" -B "$work/build-$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPB_WEB_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 40 "$work/$name.configure.log" >&2; return 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log" >&2; return 1; }
  cmake --install "$work/build-$name" >"$work/$name.install.log" 2>&1
}

meson_lib() {
  local name="$1" source="$2"
  shift 2
  rm -rf "$work/build-$name"
  meson setup "$work/build-$name" "$source" --cross-file "$cross_ini" --prefix "$prefix" \
    --libdir lib --buildtype release --default-library static "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 40 "$work/$name.configure.log" >&2; return 1; }
  ninja -C "$work/build-$name" -j "$jobs" install >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log" >&2; return 1; }
}

# What a build of library NAME from SOURCE depends on: its source version, the flags, the
# compiler, the toolchain files and this script's recipe for it.
build_key() {
  local name="$1" source="$2"
  printf '%s\n' "$(source_version "$source")" "$web_cflags" "$(emcc --version 2>/dev/null | sed -n 1p)" \
    "$(declare -f "build_$name")" "$(cat "$toolchain" "$cross_ini")" | sha256sum | cut -c1-16
}

# Builds library NAME unless its stamp holds the key of the same build.
once() {
  local name="$1" package="$2" source key
  source="$(source_of "$package")"
  key="$(build_key "$name" "$source")"
  if [ -f "$stamps/$name" ] && [ "$(head -n1 "$stamps/$name")" = "$key" ]; then return 0; fi
  log "building $name ($(source_version "$source"))"
  local start=$SECONDS
  "build_$name" "$source"
  printf '%s\n%s %s %s s\n' "$key" "$(source_version "$source")" "$(date -u +%FT%TZ)" \
    "$((SECONDS - start))" >"$stamps/$name"
  log "$name done in $((SECONDS - start)) s"
}

build_zlib() {
  # Its own configure script: the CMake build makes a shared and a static library of one name,
  # which emscripten's static-only targets cannot tell apart. It builds in its source tree, so
  # a copy is built.
  rm -rf "$work/build-zlib"
  cp -a "$1" "$work/build-zlib"
  (cd "$work/build-zlib" &&
    CFLAGS="$web_cflags" emconfigure ./configure --static --prefix="$prefix" >"$work/zlib.configure.log" 2>&1 &&
    emmake make -j "$jobs" libz.a >"$work/zlib.build.log" 2>&1 &&
    emmake make install >"$work/zlib.install.log" 2>&1) ||
    { tail -n 40 "$work"/zlib.*.log >&2; return 1; }
}
build_libpng() {
  cmake_lib libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_TOOLS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DCMAKE_C_FLAGS="$web_cflags"
}
build_libjpeg() {
  # Decoding through the libjpeg API only; no SIMD for WebAssembly. Its small programs build
  # with it (no switch for them) but are not installed into the program.
  cmake_lib libjpeg "$1" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_ARITH_ENC=OFF -DCMAKE_C_FLAGS="$web_cflags"
}
build_sdl2() {
  # The web backend (canvas, WebGL, Web Audio, browser events) on pthreads; no game
  # controllers, haptics, sensors or power.
  cmake_lib sdl2 "$1" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_CCACHE=OFF -DCMAKE_C_FLAGS="$web_cflags"
}
build_webp() {
  cmake_lib webp "$1" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF \
    -DWEBP_BUILD_WEBP_JS=OFF -DCMAKE_C_FLAGS="$web_cflags"
}
build_freetype() {
  # WOFF fonts need zlib; HarfBuzz sits above FreeType, not below.
  cmake_lib freetype "$1" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix" \
    -DCMAKE_C_FLAGS="$web_cflags"
}
build_harfbuzz() {
  # The single-file build of the library with FreeType, no subsetter, utilities or tests.
  cmake_lib harfbuzz "$1" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_GRAPHITE2=OFF \
    -DCMAKE_C_FLAGS="$web_cflags" -DCMAKE_CXX_FLAGS="$web_cflags"
}
build_fribidi() {
  # Its few small programs and tests build with it; this release has no switch for them.
  meson_lib fribidi "$1" -Ddocs=false
}
build_mpg123() {
  # It finds no known processor in WebAssembly and builds its portable C decoder.
  cmake_lib mpg123 "$1/ports/cmake" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF \
    -DCMAKE_PROJECT_INCLUDE="$here/scripts/web/check-type-size.cmake" \
    -DCMAKE_C_FLAGS="$web_cflags"
}
build_sndfile() {
  # The formats it reads by itself (WAV, AIFF and the like); the books' MP3 go to mpg123.
  cmake_lib sndfile "$1" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF \
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF \
    -DINSTALL_MANPAGES=OFF -DCMAKE_C_FLAGS="$web_cflags"
}
build_pugixml() { cmake_lib pugixml "$1" -DCMAKE_CXX_FLAGS="$web_cflags"; }
build_json() { cmake_lib json "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON; }

# Each library as "name:Debian source package:the libraries it builds on", longest first so
# they start early.
libraries=(
  "sdl2:libsdl2:" "zlib:zlib:" "freetype:freetype:zlib" "harfbuzz:harfbuzz:freetype"
  "mpg123:mpg123:" "sndfile:libsndfile:" "libjpeg:libjpeg-turbo:" "webp:libwebp:"
  "libpng:libpng1.6:zlib" "fribidi:fribidi:" "pugixml:pugixml:" "json:nlohmann-json3:"
)
if ((${#only[@]})); then
  chosen=()
  for entry in "${libraries[@]}"; do
    for name in "${only[@]}"; do [ "${entry%%:*}" = "$name" ] && chosen+=("$entry"); done
  done
  libraries=("${chosen[@]}")
fi
# The sources are fetched one after the other first: apt-get source in parallel shares files.
for entry in "${libraries[@]}"; do
  IFS=: read -r _ package _ <<<"$entry"
  source_of "$package" >/dev/null
done

# A library left out of this run counts as built when its stamp is there.
ready() {
  local dep deps
  IFS=: read -r _ _ deps <<<"$1"
  for dep in ${deps//,/ }; do
    if [ -n "${lanes_done[$dep]:-}" ]; then continue; fi
    if [[ " ${libraries[*]%%:*} " != *" $dep "* ]] && [ -f "$stamps/$dep" ]; then continue; fi
    return 1
  done
}
start_one() {
  local name package
  IFS=: read -r name package _ <<<"$1"
  once "$name" "$package"
}
start=$SECONDS
if ! build_in_lanes "$lanes" start_one ready "${libraries[@]}"; then
  not_built=("${lanes_pending[@]%%:*}")
  echo "web deps: FAILED: ${lanes_failed[*]:-none}; not built: ${not_built[*]:-none}" >&2
  exit 1
fi
log "ready in $prefix ($((SECONDS - start)) s with JOBS=$jobs, $lanes at once)"
