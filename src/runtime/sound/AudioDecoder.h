// Turns a sound file into a mixer buffer: MP3 through libmpg123, WAV and the rest through
// libsndfile, then to the mixer's rate. Runs on worker threads; touches no shared state.
#pragma once

#include <memory>
#include <string>

#include "runtime/sound/SoundBuffer.h"

namespace pb::runtime {

struct DecodedSound {
  std::shared_ptr<const SoundBuffer> buffer;  // null on failure
  std::string error;                          // why it failed; empty on success
};

class AudioDecoder {
 public:
  // Decodes the whole file; the reader is chosen by the file's extension (".mp3" or other).
  static DecodedSound decode(const std::string& path);
};

}  // namespace pb::runtime
