# Pieces of the Windows build that the Linux build does not have: reuse of the Linux build's
# content and the executable's resources (icon, version).

# The generators are Linux programs; their output is taken from the Linux build folder.
set(PB_SKIP_CONTENT ON CACHE BOOL "Reuse generated content" FORCE)
set(PB_LINUX_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "Linux build whose content is reused")
set(PB_CONTENT_DIR "${PB_LINUX_BUILD}/content" CACHE PATH "Generated content folder" FORCE)
set(PB_EMBED_DIR "${PB_LINUX_BUILD}/embedded" CACHE PATH "Generated embedded pictures" FORCE)
if(NOT EXISTS "${PB_EMBED_DIR}/samples.png" OR NOT EXISTS "${PB_EMBED_DIR}/icon/256.png")
  message(FATAL_ERROR "The Windows build reuses the pictures of the Linux build: run `make build` first "
                      "(looked in ${PB_EMBED_DIR})")
endif()

# Our programs have their own main (the GUI one through mingw's WinMain); SDL's header must
# not rename it, nor a member function called main.
add_compile_definitions(SDL_MAIN_HANDLED)

# The application icon in the sizes Windows shows (title bar, taskbar, Explorer), packed from
# the PNGs the icon drawing (tools/icon) made for the Linux build, so both systems show one icon.
find_program(PB_MAGICK convert REQUIRED)
set(PB_WINDOWS_ICON "${CMAKE_BINARY_DIR}/generated/picturebook.ico")
set(_icon_pngs "")
foreach(size 16 24 32 48 64 256)
  list(APPEND _icon_pngs "${PB_EMBED_DIR}/icon/${size}.png")
endforeach()
add_custom_command(OUTPUT "${PB_WINDOWS_ICON}"
  COMMAND "${PB_MAGICK}" ${_icon_pngs} "${PB_WINDOWS_ICON}"
  DEPENDS ${_icon_pngs}
  COMMENT "Making the Windows icon"
  VERBATIM)

# A GUI program (no console window) with its icon, version and manifest in the resources.
function(pb_windows_executable target)
  set(rc "${CMAKE_BINARY_DIR}/generated/picturebook.rc")
  set(manifest "${CMAKE_BINARY_DIR}/generated/picturebook.manifest")
  string(REPLACE "." "," version_commas "${PROJECT_VERSION}")
  set(version_commas_dots "${PROJECT_VERSION}")
  configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/picturebook.manifest.in" "${manifest}" @ONLY)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/picturebook.rc.in" "${rc}" @ONLY)
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${PB_WINDOWS_ICON};${manifest}")
  target_sources(${target} PRIVATE "${rc}")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
endfunction()
