// Shared by the sound fuzzers: the readers open files by name, so each input is written to one
// file in the fastest folder at hand and decoded from there.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/sound/AudioDecoder.h"
#include "runtime/sound/ReaderLimits.h"

namespace pb::fuzz {

inline std::string inputFile(const char* extension) {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/pb-fuzz-" + std::to_string(getpid()) + extension;
}

inline int decodeSound(const std::uint8_t* data, std::size_t size, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  auto decoded = runtime::AudioDecoder::decode(path);
  if (decoded.buffer) {
    const auto& b = *decoded.buffer;
    bool sane = (b.channels == 1 || b.channels == 2) && b.frames() > 0 &&
                b.durationMs() <= runtime::ReaderLimits::kMaxSeconds * 1000.0 + 1000.0;
    if (!sane) std::abort();
  } else if (decoded.error.empty()) {
    std::abort();  // a failure must say why
  }
  return 0;
}

}  // namespace pb::fuzz
