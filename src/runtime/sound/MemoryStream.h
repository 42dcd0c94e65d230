// A sound file's bytes, already read whole through the bounded file read, handed to a decoder
// library as if it were the file: the libraries then never open a path themselves, so nothing
// but a regular file of bounded size ever reaches them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace pb::runtime {

struct MemoryStream {
  std::string_view bytes;
  std::size_t position = 0;

  std::size_t read(void* out, std::size_t count) {
    const std::size_t n = std::min(count, bytes.size() - position);
    if (n > 0) std::memcpy(out, bytes.data() + position, n);
    position += n;
    return n;
  }
  // SEEK_SET, SEEK_CUR or SEEK_END as `whence`; the new position, or -1 (unchanged) when it
  // would leave the bytes.
  long long seek(long long offset, int whence) {
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    long long base = 0;
    if (whence == SEEK_CUR) base = static_cast<long long>(position);
    if (whence == SEEK_END) base = static_cast<long long>(bytes.size());
    const long long target = base + offset;
    if (target < 0 || target > static_cast<long long>(bytes.size())) return -1;
    position = static_cast<std::size_t>(target);
    return target;
  }
};

}  // namespace pb::runtime
