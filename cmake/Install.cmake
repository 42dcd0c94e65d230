# What `cmake --install` puts where, and the Debian package made from it with CPack. The binary
# finds its content in <datadir>/picturebook relative to its own folder, so the relative path
# between the two is compiled in and an installed tree keeps working when it is moved.
include(GNUInstallDirs)
# Installing and packaging take what the last build made instead of building first: the
# package test runs beside the other tests, whose binaries a build would relink under them.
# `make install` and `make package` build before they install.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(PB_APP_ID "pl.moonfolio.picturebooks")
set(PB_DATA_SUBDIR "${CMAKE_INSTALL_DATADIR}/picturebook")
file(RELATIVE_PATH _data_from_bin "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${PB_DATA_SUBDIR}")
target_compile_definitions(pb_runtime PRIVATE PB_DATA_FROM_BIN="${_data_from_bin}")

install(TARGETS picturebook RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT app)
install(DIRECTORY "${PB_CONTENT_DIR}/" DESTINATION "${PB_DATA_SUBDIR}/content" COMPONENT content
  PATTERN "*.tmp" EXCLUDE PATTERN ".*" EXCLUDE)

# Who answers for the package, and the project's web address (none is built in); a homepage
# brings the AppStream screenshots, published under PB_SCREENSHOTS_URL (its screenshots/
# unless given) from what `make screenshots` makes.
set(PB_PACKAGE_MAINTAINER "Moonfolio <picturebooks@moonfolio.pl>" CACHE STRING "Package maintainer, name <address>")
set(PB_HOMEPAGE "" CACHE STRING "The project's homepage (https), for the package and the AppStream data")
set(PB_SCREENSHOTS_URL "" CACHE STRING "Where the AppStream screenshots are published (default: the homepage's screenshots/)")

set(_linux "${CMAKE_SOURCE_DIR}/packaging/linux")
set(_generated "${CMAKE_BINARY_DIR}/generated")
set(_metainfo "${_generated}/${PB_APP_ID}.metainfo.xml")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DIN=${_linux}/${PB_APP_ID}.metainfo.xml.in" "-DOUT=${_metainfo}"
  "-DHOMEPAGE=${PB_HOMEPAGE}" "-DSCREENSHOTS_URL=${PB_SCREENSHOTS_URL}" -P "${_linux}/metainfo.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
# The copyright file holds every licence of LICENSES/, so a new file there configures again.
file(GLOB _licences CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/LICENSES/*")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_licences}
  "${_linux}/${PB_APP_ID}.metainfo.xml.in" "${_linux}/changelog.in")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DLICENSES=${CMAKE_SOURCE_DIR}/LICENSES" "-DOUT=${_generated}/copyright"
  "-DMAINTAINER=${PB_PACKAGE_MAINTAINER}" "-DHOMEPAGE=${PB_HOMEPAGE}" -P "${_linux}/copyright.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
# Debian's changelog, compressed as its policy asks: the best, without a name or time inside.
configure_file("${_linux}/changelog.in" "${_generated}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${_generated}/changelog" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9n -c "${_linux}/picturebook.1" OUTPUT_FILE "${_generated}/picturebook.1.gz"
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_linux}/picturebook.1")
install(FILES "${_generated}/picturebook.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT app)

add_custom_target(screenshots
  COMMAND bash "${_linux}/make-screenshots.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_BINARY_DIR}/screenshots"
  DEPENDS picturebook
  COMMENT "The AppStream screenshots, into ${CMAKE_BINARY_DIR}/screenshots"
  VERBATIM)

install(FILES "${_linux}/${PB_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
  COMPONENT desktop)
install(FILES "${_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT desktop)
install(FILES "${_generated}/copyright" "${_generated}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}"
  COMPONENT app)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${PB_EMBED_DIR}/icon/${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${PB_APP_ID}.png"
    COMPONENT desktop)
endforeach()
install(FILES "${PB_EMBED_DIR}/icon/icon.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${PB_APP_ID}.svg" COMPONENT desktop)

# The fonts are linked into the binary; their licences travel with it.
install(FILES "${CMAKE_SOURCE_DIR}/LICENSES/fonts.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT app)
# The narration of five languages is spoken by SVOX Pico; its notice and licence go with it.
install(FILES "${CMAKE_SOURCE_DIR}/LICENSES/svox-pico.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT app)
foreach(family poppins gluten noto-sans-arabic)
  install(FILES "${PB_FONTS_DIR}/npm/node_modules/@fontsource/${family}/LICENSE"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}/fonts" RENAME "${family}-LICENSE" OPTIONAL COMPONENT app)
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "picturebook")
set(CPACK_PACKAGE_VENDOR "Moonfolio")
set(CPACK_PACKAGE_CONTACT "${PB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PB_PACKAGE_MAINTAINER}")
if(PB_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PB_HOMEPAGE}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Seven narrated, animated picture-book stories for children")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION "Seven illustrated stories with narration, subtitles, music and scene\n\
animation, in eight languages, on a scrolling home shelf.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Stories read to children: Debian's section for learning and children's programs (its "games"
# section is for programs installed as games, in /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL loads the OpenGL driver at run time, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
include(CPack)

# Installed-tree tests: a staged install run from elsewhere, the desktop files' validators, and
# the package's contents. The sanitizer build makes only the test binaries, not the application.
if(NOT PB_SANITIZE)
  set(_pkg_tests "${CMAKE_SOURCE_DIR}/tests/packaging")
  add_test(NAME Install.RunsFromAnyFolder
    COMMAND bash "${_pkg_tests}/installed_run_test.sh" "${CMAKE_BINARY_DIR}")
  add_test(NAME Install.DesktopFilesValidate
    COMMAND bash "${_pkg_tests}/desktop_files_test.sh" "${CMAKE_BINARY_DIR}")
  add_test(NAME Install.DebianPackage COMMAND bash "${_pkg_tests}/package_test.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(Install.RunsFromAnyFolder Install.DesktopFilesValidate Install.DebianPackage
    PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS install)
endif()
