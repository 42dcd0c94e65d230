# Writes the Debian package's copyright file: the application's own notice, then every file of
# the licences folder whole, each under its name, so a licence added there is in the next
# package without a word changed here. A licence Debian keeps in /usr/share/common-licenses is
# named there instead of given in full, as Debian's policy asks (a file's section headed with the
# licence's name, to the end of the file, is that full text).
# cmake -DLICENSES=<folder> -DOUT=... -DMAINTAINER=... [-DHOMEPAGE=...] -P copyright.cmake
file(GLOB _licences LIST_DIRECTORIES false "${LICENSES}/*")
list(SORT _licences)
set(_text "Picture Books (picturebook)\n\nCopyright 2026 Moonfolio. All rights reserved.\n")
string(APPEND _text "Maintainer: ${MAINTAINER}\n")
if(HOMEPAGE)
  string(APPEND _text "Homepage: ${HOMEPAGE}\n")
endif()
string(APPEND _text "\nParts made by others are used under their own licences, each given below:\n")
foreach(f IN LISTS _licences)
  get_filename_component(_name "${f}" NAME)
  string(APPEND _text "  ${_name}\n")
endforeach()
foreach(f IN LISTS _licences)
  get_filename_component(_name "${f}" NAME)
  file(READ "${f}" _body)
  string(FIND "${_body}" "\n## Apache License 2.0\n" _apache)
  if(_apache GREATER_EQUAL 0)
    string(SUBSTRING "${_body}" 0 ${_apache} _body)
    string(APPEND _body "\nOn Debian systems the full text of the Apache License 2.0 is in\n"
      "/usr/share/common-licenses/Apache-2.0.\n")
  endif()
  string(APPEND _text "\n==> ${_name} <==\n\n${_body}")
  if(NOT _body MATCHES "\n$")
    string(APPEND _text "\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${_text}")
