// Reads an MP3 file whole with libmpg123.
#pragma once

#include <string>

#include "runtime/sound/PcmAudio.h"

namespace pb::runtime {

class Mp3Reader {
 public:
  // Decodes the file; the result carries an error when the file is missing or holds no audio.
  static PcmAudio read(const std::string& path);
};

}  // namespace pb::runtime
