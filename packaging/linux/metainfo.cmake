# Writes the AppStream metadata from its template: with a homepage, its address and the
# screenshots that packaging/linux/make-screenshots.sh makes, published under SCREENSHOTS_URL
# (the homepage's screenshots/ unless given); AppStream takes screenshots only as web
# addresses, so without either the metadata has none.
# cmake -DIN=... -DOUT=... [-DHOMEPAGE=https://...] [-DSCREENSHOTS_URL=https://.../] -P metainfo.cmake
set(PB_METAINFO_WEB "")
if(HOMEPAGE)
  string(APPEND PB_METAINFO_WEB "  <url type=\"homepage\">${HOMEPAGE}</url>\n")
  if(NOT SCREENSHOTS_URL)
    string(REGEX REPLACE "/+$" "" SCREENSHOTS_URL "${HOMEPAGE}")
    string(APPEND SCREENSHOTS_URL "/screenshots/")
  endif()
endif()
if(SCREENSHOTS_URL)
  string(APPEND PB_METAINFO_WEB "  <screenshots>\n")
  set(_default " type=\"default\"")
  foreach(shot "home|The shelf of seven stories" "settings|Narrator, music, sounds and subtitles"
               "story|A story's first scene")
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 name)
    list(GET shot 1 caption)
    string(APPEND PB_METAINFO_WEB "    <screenshot${_default}>\n      <caption>${caption}</caption>\n"
      "      <image type=\"source\" width=\"1280\" height=\"720\">${SCREENSHOTS_URL}${name}.png</image>\n"
      "    </screenshot>\n")
    set(_default "")
  endforeach()
  string(APPEND PB_METAINFO_WEB "  </screenshots>\n")
endif()
configure_file("${IN}" "${OUT}" @ONLY)
