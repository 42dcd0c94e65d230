#!/usr/bin/env bash
# Builds the libraries behind the fuzzed decoders (libwebp's decoder, libmpg123, libsndfile,
# pugixml) from the sources of Debian's own packages with the fuzz targets' instrumentation:
# libFuzzer's coverage, so it is guided by what happens inside the decoder and not only by our
# few lines around it, and the sanitizers, so a fault in there is seen where it happens. Static
# libraries and their headers only, into PREFIX/lib and PREFIX/include; nothing else of each
# library is built. A stamp per library holds its source version, compiler, flags and recipe:
# while they stay the same, a second fuzz build compiles none of it.
# Usage: fuzz-deps.sh PREFIX; JOBS sets the compile jobs of each library (default 2).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$(realpath -m "${1:?usage: fuzz-deps.sh PREFIX}")"
jobs="${JOBS:-2}"
work="$prefix/.work"
stamps="$prefix/.stamps"
mkdir -p "$work" "$stamps" "$prefix/lib" "$prefix/include"

# shellcheck source=SCRIPTDIR/debian-source.sh
source "$here/scripts/debian-source.sh"

cc="$(command -v clang-14 || command -v clang)"
cxx="$(command -v clang++-14 || command -v clang++)"
# The instrumentation of fuzz/CMakeLists.txt; line tables are enough for the stack of a report.
# Undefined behaviour stays recoverable here, unlike in our code: scripts/fuzz.sh makes every
# report fatal except the kinds fuzz/ubsan-libraries.supp names, idioms of these libraries
# that only a sanitizer tells from a fault.
flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"

log() { echo "fuzz deps: $*"; }

# Configures SOURCE (a CMake project) for a static library with the instrumentation and builds
# the given targets of it.
cmake_static() {
  local name="$1" source="$2" targets="$3"
  shift 3
  local build="$work/build-$name"
  rm -rf "$build"
  cmake -S "$source" -B "$build" -Wno-dev -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@" \
    >"$work/$name.configure.log" 2>&1 || { tail -n 40 "$work/$name.configure.log" >&2; return 1; }
  # shellcheck disable=SC2086 # a list of targets
  cmake --build "$build" -j "$jobs" --target $targets >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log" >&2; return 1; }
}

install_built() {
  cmake --install "$work/build-$1" >"$work/$1.install.log" 2>&1 ||
    { tail -n 40 "$work/$1.install.log" >&2; return 1; }
}

# Each recipe builds from the unpacked source in $1.
recipe_webp() {
  # The decoding library alone (WebPGetInfo, WebPDecodeRGBAInto): the encoder and the
  # container tools are never called. No threads: a plain decode runs on the caller's thread.
  cmake_static webp "$1" webpdecoder -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=OFF
  install -m 644 "$work/build-webp/libwebpdecoder.a" "$prefix/lib/"
  mkdir -p "$prefix/include/webp"
  install -m 644 "$1/src/webp/decode.h" "$1/src/webp/types.h" "$prefix/include/webp/"
}
recipe_mpg123() {
  # The C decoder instead of the hand-written x86-64 assembly, which is neither instrumented
  # nor checked: the architecture checks are answered "none" so the generic code is chosen.
  cmake_static mpg123 "$1/ports/cmake" libmpg123 -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF \
    -DHAVE_ARCH_IS_X64=OFF -DHAVE_ARCH_IS_X86=OFF -DHAVE_ARCH_IS_ARM64=OFF -DHAVE_ARCH_IS_ARM32=OFF
  install -m 644 "$work/build-mpg123/src/libmpg123/libmpg123.a" "$prefix/lib/"
  install -m 644 "$work/build-mpg123/src/libmpg123/mpg123.h" "$1/src/libmpg123/fmt123.h" "$prefix/include/"
}
recipe_sndfile() {
  # Reading WAV and the other formats libsndfile decodes by itself; MP3 reaches the decoder
  # through libmpg123 directly, so none of the external codec libraries is linked.
  local off=() lib
  for lib in ALSA Sndio Ogg Vorbis FLAC Opus mp3lame Mpg123 Speex SQLite3; do
    off+=("-DCMAKE_DISABLE_FIND_PACKAGE_$lib=ON")
  done
  cmake_static sndfile "$1" sndfile -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF -DINSTALL_MANPAGES=OFF \
    -DENABLE_PACKAGE_CONFIG=OFF -DINSTALL_PKGCONFIG_MODULE=OFF "${off[@]}"
  install -m 644 "$work/build-sndfile/libsndfile.a" "$prefix/lib/"
  install -m 644 "$1/include/sndfile.h" "$prefix/include/"
}
recipe_pugixml() {
  cmake_static pugixml "$1" pugixml-static
  install -m 644 "$work/build-pugixml/libpugixml.a" "$prefix/lib/"
  install -m 644 "$1/src/pugixml.hpp" "$1/src/pugiconfig.hpp" "$prefix/include/"
}

# Builds library NAME from Debian's source package PACKAGE unless its stamp holds the same key.
build_one() {
  local name="$1" package="$2" source key start=$SECONDS
  source="$(debian_source "$package" "$work/src" "scripts/setup.sh --fuzz")"
  key="$package $(debian_source_version "$source") | $("$cc" --version | head -n1) | $flags"
  key+=" | $(declare -f cmake_static "recipe_$name")"
  if [ -f "$stamps/$name" ] && [ "$(cat "$stamps/$name")" = "$key" ]; then return 0; fi
  rm -f "$stamps/$name"
  log "building $name ($(debian_source_version "$source"))"
  "recipe_$name" "$source"
  printf '%s' "$key" >"$stamps/$name"
  log "$name done in $((SECONDS - start)) s"
}

# The four at once: much of each build (fetching, configure checks) runs on one core.
start=$SECONDS
pids=()
names=(webp:libwebp mpg123:mpg123 sndfile:libsndfile pugixml:pugixml)
for entry in "${names[@]}"; do
  build_one "${entry%%:*}" "${entry#*:}" &
  pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed+=("${names[$i]%%:*}")
done
if ((${#failed[@]})); then
  echo "fuzz deps: FAILED: ${failed[*]} (logs in $work)" >&2
  exit 1
fi
if ((SECONDS - start > 1)); then log "ready in $((SECONDS - start)) s"; fi
