// Decodes a WAV file's bytes whole; other containers and the rarer WAV codecs are refused.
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
