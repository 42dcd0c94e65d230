// WAV through the sound decoder: header counts are never trusted for memory, decoding is
// capped, and only the WAV family's plain encodings get past libsndfile's opening, which still
// reads the header of any format it recognises.
#include "SoundFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = pb::fuzz::inputFile(".wav");
  return pb::fuzz::decodeSound(data, size, path);
}
