# Compiling to WebAssembly with Debian's emscripten, for the browser. Its own toolchain sets the
# compilers and the sysroot; the libraries built for the web (scripts/web/build-deps.sh) are
# looked up only in the prefix named by PB_WEB_PREFIX, never on this machine.
# The configure checks that run what they compile (type sizes among them) run it in Node.js;
# the Node.js of this machine is newer than this emscripten, whose scripts then load their
# .wasm through Node's fetch, which cannot read a file path: that fetch is turned off.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT PB_WEB_PREFIX AND DEFINED ENV{PB_WEB_PREFIX})
  set(PB_WEB_PREFIX "$ENV{PB_WEB_PREFIX}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PB_WEB_PREFIX})

# pkg-config reads the .pc files of the prefix only.
if(PB_WEB_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${PB_WEB_PREFIX}/lib/pkgconfig:${PB_WEB_PREFIX}/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# Every object of a program with threads shares one memory: each needs the atomics that
# -pthread turns on, ours and the libraries' alike.
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
