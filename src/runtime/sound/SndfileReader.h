// Decodes a WAV (or any other format libsndfile knows) file's bytes whole.
#pragma once

#include <string_view>

#include "runtime/sound/PcmAudio.h"

namespace pb::runtime {

class SndfileReader {
 public:
  // Decodes the file, folding more than two channels down to stereo; an error when unreadable.
  static PcmAudio read(std::string_view bytes);
};

}  // namespace pb::runtime
