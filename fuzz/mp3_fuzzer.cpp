// MP3 files through the sound decoder: header checks, capped decoding, resampling.
#include "SoundFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = pb::fuzz::inputFile(".mp3");
  return pb::fuzz::decodeSound(data, size, path);
}
