# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the variant with posix threads
# (std::thread and std::mutex need it). The libraries built for Windows are looked up only in
# the prefix named by PB_WINDOWS_PREFIX (or CMAKE_PREFIX_PATH), never on this machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT PB_WINDOWS_PREFIX AND DEFINED ENV{PB_WINDOWS_PREFIX})
  set(PB_WINDOWS_PREFIX "$ENV{PB_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH ${PB_WINDOWS_PREFIX} /usr/${_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the .pc files of the cross-built prefix only.
if(PB_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${PB_WINDOWS_PREFIX}/lib/pkgconfig:${PB_WINDOWS_PREFIX}/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# -O2, as the Linux build and as Debian builds the libraries: g++ 12 at -O3 reports false
# overlaps in inlined std::string copies (-Wrestrict), which warnings-as-errors would stop on,
# and -O3 compiles slower for no gain the books show. A cache entry, so CMake's -O3 default
# does not replace it.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")

# Programs built here run under Wine, for try_run and test discovery.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
