# Builds pb_embedded: the pictures, fonts and texts linked into the binary. Tools register what
# they generate with pb_embed(NAME PATH TARGET); fonts and data/ are added here. The bytes are
# pulled in with .incbin so large pictures cost no compile time.

set(_names "")
set(_paths "")
get_property(_generated GLOBAL PROPERTY PB_EMBEDDED)
foreach(entry ${_generated})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 n)
  list(GET parts 1 p)
  list(APPEND _names "${n}")
  list(APPEND _paths "${p}")
endforeach()

foreach(font poppins-latin-600-normal poppins-latin-ext-600-normal gluten-latin-400-normal
        gluten-latin-ext-400-normal noto-sans-arabic-arabic-400-normal
        noto-sans-arabic-arabic-700-normal)
  list(APPEND _names "fonts/${font}.woff")
  list(APPEND _paths "${PB_FONTS_DIR}/${font}.woff")
endforeach()

file(GLOB_RECURSE _data CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/data" "${CMAKE_SOURCE_DIR}/data/*")
foreach(rel ${_data})
  if(NOT rel MATCHES "\\.md$")
    list(APPEND _names "data/${rel}")
    list(APPEND _paths "${CMAKE_SOURCE_DIR}/data/${rel}")
  endif()
endforeach()

# Read-only data is .rodata on ELF and .rdata (data, read-only) on Windows' PE/COFF.
if(WIN32)
  set(_rodata ".section .rdata,\"dr\"")
else()
  set(_rodata ".section .rodata")
endif()
set(_asm "${CMAKE_BINARY_DIR}/generated/embedded_blobs.S")
set(_idx "${CMAKE_BINARY_DIR}/generated/embedded_index.cpp")
set(asm_text "")
set(idx_decl "")
set(idx_rows "")
list(LENGTH _names count)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET _names ${i} n)
    list(GET _paths ${i} p)
    if(EMSCRIPTEN)
      # WebAssembly's assembler wants each data symbol in its own section, with its size.
      file(SIZE "${p}" size)
      string(APPEND asm_text ".section .rodata.pb_blob_${i},\"\",@\n.p2align 4\n.globl pb_blob_${i}\npb_blob_${i}:\n.incbin \"${p}\"\n.globl pb_blob_${i}_end\npb_blob_${i}_end:\n.byte 0\n.size pb_blob_${i}, ${size}\n.size pb_blob_${i}_end, 1\n")
    else()
      string(APPEND asm_text "${_rodata}\n.balign 16\n.global pb_blob_${i}\npb_blob_${i}:\n.incbin \"${p}\"\n.global pb_blob_${i}_end\npb_blob_${i}_end:\n.byte 0\n")
    endif()
    string(APPEND idx_decl "extern const unsigned char pb_blob_${i}[];\nextern const unsigned char pb_blob_${i}_end[];\n")
    string(APPEND idx_rows "  {\"${n}\", pb_blob_${i}, pb_blob_${i}_end},\n")
  endforeach()
endif()
if(NOT WIN32 AND NOT EMSCRIPTEN)
  # ELF only: the blobs need no executable stack.
  string(APPEND asm_text ".section .note.GNU-stack,\"\",@progbits\n")
endif()
file(CONFIGURE OUTPUT "${_asm}" CONTENT "${asm_text}")
file(CONFIGURE OUTPUT "${_idx}" CONTENT
"// Generated: the index of the blobs linked into the binary.\n#include \"embedded/EmbeddedIndex.h\"\nextern \"C\" {\n${idx_decl}}\nnamespace pb::embedded {\nconst Entry kEntries[] = {\n${idx_rows}  {nullptr, nullptr, nullptr}};\n}\n")

add_library(pb_embedded STATIC "${_asm}" "${_idx}" "${CMAKE_SOURCE_DIR}/src/embedded/EmbeddedIndex.cpp")
target_include_directories(pb_embedded PUBLIC "${CMAKE_SOURCE_DIR}/src")
set_source_files_properties("${_asm}" PROPERTIES OBJECT_DEPENDS "${_paths}")
get_property(_targets GLOBAL PROPERTY PB_EMBEDDED_TARGETS)
if(_targets)
  add_dependencies(pb_embedded ${_targets})
endif()
