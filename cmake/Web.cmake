# Pieces of the web build that the Linux build does not have: reuse of the Linux build's
# content, the browser's link options and the files the page loads.

# The generators are Linux programs; their output is taken from the Linux build folder.
set(PB_SKIP_CONTENT ON CACHE BOOL "Reuse generated content" FORCE)
set(PB_LINUX_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "Linux build whose content is reused")
set(PB_CONTENT_DIR "${PB_LINUX_BUILD}/content" CACHE PATH "Generated content folder" FORCE)
set(PB_EMBED_DIR "${PB_LINUX_BUILD}/embedded" CACHE PATH "Generated embedded pictures" FORCE)
if(NOT EXISTS "${PB_EMBED_DIR}/samples.png")
  message(FATAL_ERROR "The web build reuses the pictures of the Linux build: run `make build` first "
                      "(looked in ${PB_EMBED_DIR})")
endif()

# A job that throws on a worker is caught there (WorkerPool); emscripten leaves exceptions out
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The headers this emscripten's C++ library lacks (os/web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/runtime/os/web/compat")
# Our main is the program's; SDL's header must not rename it.
add_compile_definitions(SDL_MAIN_HANDLED)

set(PB_WEB_DIR "${CMAKE_SOURCE_DIR}/src/runtime/os/web")

set(_sdl_js_functions "${CMAKE_BINARY_DIR}/generated/sdl-js-functions.json")
file(WRITE "${_sdl_js_functions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The program the page loads: picturebook.js with its .wasm and the threads' worker script.
function(pb_web_executable target)
  target_link_options(${target} PRIVATE
    # Threads start from a pool made before main(): the main thread cannot wait for a worker
    # the browser has not started yet.
    -sPTHREAD_POOL_SIZE=12
    # Decoded pictures of a story live in the program's memory; it grows as they arrive.
    -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2147483648
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL is ours (build-deps.sh), not emscripten's own emulation of it.
    -sUSE_SDL=0
    # The page's functions SDL's web backend calls, which emscripten adds for its own SDL
    # only; read from a file, as the shell would take their names' $ for its own.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_sdl_js_functions}"
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
    # The page's entries into the program (BackButton.cpp, the script hook of MainLoop.cpp),
    # kept though nothing in it calls them.
    -sEXPORTED_FUNCTIONS=_main,_pb_web_back,_pb_web_script
    # The page shows its own sign when the program cannot start; nothing is left to the
    # browser's console alone.
    -sENVIRONMENT=web,worker
    "--pre-js=${PB_WEB_DIR}/records.pre.js" "--pre-js=${PB_WEB_DIR}/history.pre.js"
    "--pre-js=${PB_WEB_DIR}/content.pre.js"
    "--pre-js=${PB_WEB_DIR}/gesture.pre.js" "--pre-js=${PB_WEB_DIR}/device.pre.js"
    "--pre-js=${PB_WEB_DIR}/share.pre.js" "--pre-js=${PB_WEB_DIR}/script.pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${PB_WEB_DIR}/records.pre.js" "${PB_WEB_DIR}/history.pre.js" "${PB_WEB_DIR}/content.pre.js"
    "${PB_WEB_DIR}/gesture.pre.js" "${PB_WEB_DIR}/device.pre.js" "${PB_WEB_DIR}/share.pre.js"
    "${PB_WEB_DIR}/script.pre.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
