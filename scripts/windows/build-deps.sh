#!/usr/bin/env bash
# Cross-builds the libraries of the Windows build from the sources of Debian's own packages,
# each once into the prefix build-windows/deps (a stamp per library), so a second build only
# compiles our code. Only what our programs link is built, with as few of each library's
# programs, tests, docs and unused features as its build allows. Libraries that do not need each other build at the same time, since
# much of each build (configure checks, linking) runs on one core.
# Usage: build-deps.sh [PREFIX]; JOBS sets the compile jobs of each library (default 4),
# DEPS_LANES how many libraries build at once (default 3).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
prefix="$(realpath -m "${1:-$here/build-windows/deps}")"
jobs="${JOBS:-4}"
lanes="${DEPS_LANES:-3}"
work="$prefix/.work"
stamps="$prefix/.stamps"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"
cross_ini="$here/scripts/windows/meson-cross.ini"
mkdir -p "$work/src" "$stamps"
export PB_WINDOWS_PREFIX="$prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""

log() { echo "windows deps: $*"; }

# shellcheck source=SCRIPTDIR/../debian-source.sh
source "$here/scripts/debian-source.sh"
# shellcheck source=SCRIPTDIR/../build-lanes.sh
source "$here/scripts/build-lanes.sh"
# Debian's source package NAME, unpacked once under the work folder; prints its folder. A folder
# of an older release is dropped first, so the release the stamp's key names is the one built.
source_of() {
  local name="$1" wanted dir
  wanted="$(source_version "$name" | sed 's/^[0-9]*://; s/-[^-]*$//')"
  dir=$(find "$work/src" -maxdepth 1 -type d -name "$name-[0-9]*" 2>/dev/null | head -n1)
  if [ -n "$dir" ] && [ -n "$wanted" ] && [ "$(basename "$dir")" != "$name-$wanted" ]; then
    rm -rf "$dir" "$work/src/${name}"_*
  fi
  debian_source "$name" "$work/src" "make setup-windows"
}

cmake_lib() {
  local name="$1" source="$2"
  shift 2
  cmake -S "$source" -B "$work/build-$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPB_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=ON "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 40 "$work/$name.configure.log" >&2; return 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log" >&2; return 1; }
  cmake --install "$work/build-$name" >"$work/$name.install.log" 2>&1
}

meson_lib() {
  local name="$1" source="$2"
  shift 2
  meson setup "$work/build-$name" "$source" --cross-file "$cross_ini" --prefix "$prefix" \
    --libdir lib --buildtype release --default-library shared "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 40 "$work/$name.configure.log" >&2; return 1; }
  ninja -C "$work/build-$name" -j "$jobs" install >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log" >&2; return 1; }
}

# The Debian source package of each library; GoogleTest's sources come installed (libgtest-dev).
declare -A source_package=(
  [zlib]=zlib [libpng]=libpng1.6 [libjpeg]=libjpeg-turbo [sdl2]=libsdl2 [webp]=libwebp
  [freetype]=freetype [harfbuzz]=harfbuzz [fribidi]=fribidi [mpg123]=mpg123 [lame]=lame
  [sndfile]=libsndfile [curl]=curl [pugixml]=pugixml [json]=nlohmann-json3 [gtest]=googletest
)

# The newest version of source package NAME in the archive (for GoogleTest, the installed one).
source_version() {
  if [ "$1" = googletest ]; then
    dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo none
    return
  fi
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n1
}

# What a library's build depends on besides the libraries below it: its source version, how it
# is configured (its build function and the helpers), the cross toolchain and the compiler. The
# stamp holds this key, so a new Debian release of the source, a changed switch or another
# compiler rebuilds the library, and with it the libraries built on it (their keys hold its key).
build_key() {
  local name="$1" deps="$2" dep
  {
    echo "source ${source_package[$name]} $(source_version "${source_package[$name]}")"
    declare -f "build_$name" cmake_lib meson_lib
    cat "$toolchain" "$cross_ini"
    x86_64-w64-mingw32-gcc-posix --version | head -n1
    for dep in ${deps//,/ }; do sed -n 's/^key //p' "$stamps/$dep" 2>/dev/null || true; done
  } | sha256sum | cut -d' ' -f1
}

# Builds library NAME unless the stamp holds the key of what would be built now.
once() {
  local name="$1" deps="$2" key
  shift 2
  key="$(build_key "$name" "$deps")"
  if [ -f "$stamps/$name" ] && grep -qx "key $key" "$stamps/$name"; then return 0; fi
  log "building $name"
  # From a clean build folder: one configured with other switches keeps them in its cache.
  rm -rf "$stamps/$name" "$work/build-$name"
  local start=$SECONDS
  "$@"
  printf 'key %s\nbuilt %s in %s s\n' "$key" "$(date -u +%FT%TZ)" "$((SECONDS - start))" >"$stamps/$name"
  log "$name done in $((SECONDS - start)) s"
}

build_zlib() {
  # Debian's zlib source leaves out the win32 folder; its resource script only names the DLL.
  local source
  source="$(source_of zlib)"
  mkdir -p "$source/win32"
  [ -f "$source/win32/zlib1.rc" ] ||
    printf '1 VERSIONINFO\nFILEVERSION 1,2,13,0\nBEGIN\nEND\n' >"$source/win32/zlib1.rc"
  cmake_lib zlib "$source"
}
build_libpng() {
  cmake_lib libpng "$(source_of libpng1.6)" -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_TOOLS=OFF -DZLIB_ROOT="$prefix"
}
build_libjpeg() {
  # Decoding through the libjpeg API only; its small programs build with it (no switch for them).
  cmake_lib libjpeg "$(source_of libjpeg-turbo)" -DENABLE_STATIC=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_ARITH_ENC=OFF
}
build_sdl2() {
  # Video, rendering (OpenGL and Direct3D), audio, events, locale; no game controllers,
  # haptics, sensors, power or Vulkan. The dummy and offscreen drivers serve the tests.
  cmake_lib sdl2 "$(source_of libsdl2)" -DSDL_STATIC=OFF -DSDL_SHARED=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_XINPUT=OFF \
    -DSDL_VULKAN=OFF -DSDL_DISKAUDIO=OFF -DSDL_CCACHE=OFF
}
build_webp() {
  cmake_lib webp "$(source_of libwebp)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
}
build_freetype() {
  # WOFF fonts need zlib; HarfBuzz sits above FreeType, not below.
  cmake_lib freetype "$(source_of freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
}
build_harfbuzz() {
  # The single-file build of the library with FreeType, no subsetter, utilities or tests.
  cmake_lib harfbuzz "$(source_of harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_GRAPHITE2=OFF
}
build_fribidi() {
  # Its few small programs and tests build with it; this release has no switch for them.
  meson_lib fribidi "$(source_of fribidi)" -Ddocs=false
}
build_mpg123() {
  # Built with large-file support, it exports the _64 names only (mpg123_open_64); the
  # Windows build of our code asks mpg123.h for those (MPG123_LARGESUFFIX).
  cmake_lib mpg123 "$(source_of mpg123)/ports/cmake" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF
}
build_lame() {
  # LAME builds with its own configure script; only the encoding library (the tests write MP3
  # files through libsndfile; mpg123 decodes).
  local source
  source="$(source_of lame)"
  # The export list names lame_init_old, which this release no longer defines, and the
  # decoder's functions, left out here; a DLL cannot export what is missing.
  sed -i -e '/^lame_init_old$/d' -e '/^hip_/d' -e '/^lame_decode/d' "$source/include/libmp3lame.sym"
  rm -rf "$work/build-lame"
  mkdir -p "$work/build-lame"
  (cd "$work/build-lame" &&
    "$source/configure" --host=x86_64-w64-mingw32 --prefix="$prefix" --enable-shared --disable-static \
      --disable-frontend --disable-gtktest --disable-decoder --disable-analyzer-hooks --without-libiconv-prefix \
      CC=x86_64-w64-mingw32-gcc-posix >"$work/lame.configure.log" 2>&1 &&
    make -j "$jobs" >"$work/lame.build.log" 2>&1 && make install >"$work/lame.install.log" 2>&1) ||
    { tail -n 40 "$work"/lame.*.log >&2; return 1; }
}
build_sndfile() {
  # WAV and MP3 (reading through libmpg123, writing through LAME); no FLAC, Vorbis or Opus.
  # libmpg123 exports its _64 names only (see build_mpg123).
  cmake_lib sndfile "$(source_of libsndfile)" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=ON \
    -DCMAKE_C_FLAGS=-DMPG123_LARGESUFFIX=_64 \
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF \
    -DINSTALL_MANPAGES=OFF
}
build_curl() {
  # TLS through Windows' own Schannel and its certificate store: nothing to ship or update.
  cmake_lib curl "$(source_of curl)" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DHTTP_ONLY=ON \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_ZLIB=OFF \
    -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON \
    -DCURL_DISABLE_LDAPS=ON -DPICKY_COMPILER=OFF
}
build_pugixml() { cmake_lib pugixml "$(source_of pugixml)"; }
build_json() {
  cmake_lib json "$(source_of nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
build_gtest() {
  # Debian ships GoogleTest as sources; static, so the test binaries need no more DLLs.
  [ -d /usr/src/googletest ] || { echo "windows deps: /usr/src/googletest missing (libgtest-dev)" >&2; return 1; }
  cmake_lib gtest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
}

# Each library with the ones it builds on, longest first so they start early.
libraries=(
  "sdl2:" "zlib:" "curl:" "freetype:zlib" "harfbuzz:freetype" "lame:" "mpg123:" "sndfile:mpg123,lame"
  "libjpeg:" "webp:" "libpng:zlib" "fribidi:" "pugixml:" "gtest:" "json:"
)
# Stale stamps go first, in the order above (a library after those it builds on), so a library
# whose key changed is not taken as ready by the libraries built on it.
for entry in "${libraries[@]}"; do
  name="${entry%%:*}"
  if [ -f "$stamps/$name" ] && ! grep -qx "key $(build_key "$name" "${entry#*:}")" "$stamps/$name"; then
    log "$name: the source or its build changed"
    rm -f "$stamps/$name"
  fi
done
ready() {
  local dep deps="${1#*:}"
  for dep in ${deps//,/ }; do [ -f "$stamps/$dep" ] || return 1; done
}
start_one() { once "${1%%:*}" "${1#*:}" "build_${1%%:*}"; }
if ! build_in_lanes "$lanes" start_one ready "${libraries[@]}"; then
  not_built=("${lanes_pending[@]%%:*}")
  echo "windows deps: FAILED: ${lanes_failed[*]:-none}; not built: ${not_built[*]:-none}" >&2
  exit 1
fi
log "ready in $prefix"
