# mpg123's CMake build calls check_type_size without including its module, which other
# platforms' set-ups happen to include before; emscripten's does not.
include(CheckTypeSize)
