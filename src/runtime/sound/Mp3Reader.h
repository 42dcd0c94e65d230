// Decodes an MP3 file's bytes whole with libmpg123.
#pragma once

#include <string_view>

#include "runtime/sound/PcmAudio.h"

namespace pb::runtime {

class Mp3Reader {
 public:
  // Decodes the bytes; the result carries an error when they hold no audio.
  static PcmAudio read(std::string_view bytes);
};

}  // namespace pb::runtime
