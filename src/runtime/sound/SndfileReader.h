// Reads a WAV file whole; other containers and the rarer WAV codecs are refused.
#pragma once

#include <string>

#include "runtime/sound/PcmAudio.h"

namespace pb::runtime {

class SndfileReader {
 public:
  // Decodes the file, folding more than two channels down to stereo; an error when unreadable.
  static PcmAudio read(const std::string& path);
};

}  // namespace pb::runtime
