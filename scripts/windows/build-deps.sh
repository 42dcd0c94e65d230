#!/usr/bin/env bash
# Cross-builds the libraries of the Windows build from the sources of Debian's own packages,
# each once into the prefix build-windows/deps (a stamp per library), so a second build only
# compiles our code. Usage: build-deps.sh [PREFIX]; JOBS sets the parallel jobs (default 4).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
prefix="$(realpath -m "${1:-$here/build-windows/deps}")"
jobs="${JOBS:-4}"
work="$prefix/.work"
stamps="$prefix/.stamps"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"
cross_ini="$here/scripts/windows/meson-cross.ini"
mkdir -p "$work/src" "$stamps"
export PB_WINDOWS_PREFIX="$prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""

log() { echo "windows deps: $*"; }

# Unpacks Debian's source package NAME (patches applied) and prints its folder. `apt-get
# source` refuses a package whose signature file is gone from the archive; the tarballs it
# fetched are then checked against the .dsc and unpacked with the Debian patches by hand.
debian_source() {
  local name="$1" dir
  cd "$work/src"
  dir=$(find . -maxdepth 1 -type d -name "$name-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    fetch_source "$name" >"$work/$name.fetch.log" 2>&1 || {
      cat "$work/$name.fetch.log" >&2
      echo "windows deps: cannot get the source of $name (is there a deb-src entry? run make setup-windows)" >&2
      return 1
    }
    dir=$(find . -maxdepth 1 -type d -name "$name-[0-9]*" | head -n1)
  fi
  [ -n "$dir" ] || { echo "windows deps: no source folder for $name" >&2; return 1; }
  (cd "$dir" && pwd)
}

# The newest version first; a mirror may lack the sources of the security suite, so older
# versions of the same release are tried after it.
fetch_source() {
  local name="$1" version
  for version in "" $(apt-cache showsrc "$name" | sed -n 's/^Version: //p'); do
    rm -f "${name}"_*
    if apt-get source -q "$name${version:+=$version}"; then return 0; fi
    if ls "${name}"_*.dsc "${name}"_*.orig.tar.* "${name}"_*.debian.tar.* >/dev/null 2>&1; then
      unpack_by_hand "$name" && return 0
    fi
  done
  return 1
}

unpack_by_hand() {
  local name="$1" dsc orig debian version folder
  dsc=$(ls "${name}"_*.dsc | head -n1)
  # Every tarball the .dsc names and that was fetched must match its checksum.
  awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && NF==3 {print $1"  "$3}' "$dsc" |
    while read -r sum file; do
      if [ -f "$file" ]; then echo "$sum  $file" | sha256sum -c --quiet -; fi
    done
  orig=$(ls "${name}"_*.orig.tar.* | grep -v '\.asc$' | head -n1)
  debian=$(ls "${name}"_*.debian.tar.* | head -n1)
  version=$(sed -n 's/^Version: \([0-9]*:\)\?\([^-]*\)-.*/\2/p' "$dsc" | head -n1)
  folder="$name-$version"
  mkdir -p "$folder"
  tar -xf "$orig" -C "$folder" --strip-components=1
  tar -xf "$debian" -C "$folder"
  if [ -f "$folder/debian/patches/series" ]; then
    grep -v '^\s*#' "$folder/debian/patches/series" | while read -r patch _; do
      [ -n "$patch" ] && patch -d "$folder" -p1 -s <"$folder/debian/patches/$patch"
    done
  fi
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

# Builds library NAME once: the stamp records that it is in the prefix.
once() {
  local name="$1"
  shift
  if [ -f "$stamps/$name" ]; then return 0; fi
  log "building $name"
  local start=$SECONDS
  "$@"
  echo "$(date -u +%FT%TZ) $((SECONDS - start)) s" >"$stamps/$name"
  log "$name done in $((SECONDS - start)) s"
}

build_zlib() {
  # Debian's zlib source leaves out the win32 folder; its resource script only names the DLL.
  local source
  source="$(debian_source zlib)"
  mkdir -p "$source/win32"
  [ -f "$source/win32/zlib1.rc" ] ||
    printf '1 VERSIONINFO\nFILEVERSION 1,2,13,0\nBEGIN\nEND\n' >"$source/win32/zlib1.rc"
  cmake_lib zlib "$source"
}
build_libpng() {
  cmake_lib libpng "$(debian_source libpng1.6)" -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_TOOLS=OFF -DZLIB_ROOT="$prefix"
}
build_libjpeg() {
  cmake_lib libjpeg "$(debian_source libjpeg-turbo)" -DENABLE_STATIC=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}
build_sdl2() {
  cmake_lib sdl2 "$(debian_source libsdl2)" -DSDL_STATIC=OFF -DSDL_SHARED=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
}
build_webp() {
  cmake_lib webp "$(debian_source libwebp)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
}
build_freetype() {
  # WOFF fonts need zlib; HarfBuzz sits above FreeType, not below.
  cmake_lib freetype "$(debian_source freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
}
build_harfbuzz() {
  meson_lib harfbuzz "$(debian_source harfbuzz)" -Dfreetype=enabled -Dglib=disabled -Dgobject=disabled \
    -Dcairo=disabled -Dicu=disabled -Dgraphite=disabled -Dchafa=disabled -Dtests=disabled \
    -Dintrospection=disabled -Ddocs=disabled -Dbenchmark=disabled -Dgdi=disabled -Ddirectwrite=disabled
}
build_fribidi() {
  meson_lib fribidi "$(debian_source fribidi)" -Ddocs=false
}
build_mpg123() {
  # Built with large-file support, it exports the _64 names only (mpg123_open_64); the
  # Windows build of our code asks mpg123.h for those (MPG123_LARGESUFFIX).
  cmake_lib mpg123 "$(debian_source mpg123)/ports/cmake" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF
}
build_lame() {
  # LAME builds with its own configure script; only the library (the tests write MP3 files).
  local source
  source="$(debian_source lame)"
  # The export list names lame_init_old, which this release no longer defines; a DLL cannot
  # export what is missing.
  sed -i '/^lame_init_old$/d' "$source/include/libmp3lame.sym"
  rm -rf "$work/build-lame"
  mkdir -p "$work/build-lame"
  (cd "$work/build-lame" &&
    "$source/configure" --host=x86_64-w64-mingw32 --prefix="$prefix" --enable-shared --disable-static \
      --disable-frontend --disable-gtktest --without-libiconv-prefix \
      CC=x86_64-w64-mingw32-gcc-posix >"$work/lame.configure.log" 2>&1 &&
    make -j "$jobs" >"$work/lame.build.log" 2>&1 && make install >"$work/lame.install.log" 2>&1) ||
    { tail -n 40 "$work"/lame.*.log >&2; return 1; }
}
build_sndfile() {
  # WAV and MP3 (reading through libmpg123, writing through LAME); no FLAC, Vorbis or Opus.
  # libmpg123 exports its _64 names only (see build_mpg123).
  cmake_lib sndfile "$(debian_source libsndfile)" -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=ON \
    -DCMAKE_C_FLAGS=-DMPG123_LARGESUFFIX=_64 \
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF \
    -DINSTALL_MANPAGES=OFF
}
build_curl() {
  # TLS through Windows' own Schannel and its certificate store: nothing to ship or update.
  cmake_lib curl "$(debian_source curl)" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DHTTP_ONLY=ON \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_ZLIB=OFF \
    -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON
}
build_pugixml() { cmake_lib pugixml "$(debian_source pugixml)"; }
build_json() {
  cmake_lib json "$(debian_source nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
build_gtest() {
  # Debian ships GoogleTest as sources; static, so the test binaries need no more DLLs.
  [ -d /usr/src/googletest ] || { echo "windows deps: /usr/src/googletest missing (libgtest-dev)" >&2; return 1; }
  cmake_lib gtest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
}

once zlib build_zlib
once libpng build_libpng
once libjpeg build_libjpeg
once sdl2 build_sdl2
once webp build_webp
once freetype build_freetype
once harfbuzz build_harfbuzz
once fribidi build_fribidi
once mpg123 build_mpg123
once lame build_lame
once sndfile build_sndfile
once curl build_curl
once pugixml build_pugixml
once json build_json
once gtest build_gtest
log "ready in $prefix"
