// WAV (and whatever else libsndfile recognises) through the sound decoder: header counts are
// never trusted for memory, decoding is capped.
#include "SoundFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = pb::fuzz::inputFile(".wav");
  return pb::fuzz::decodeSound(data, size, path);
}
