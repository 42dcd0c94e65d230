// Turns generated sound into MP3 bytes with fixed encoder settings, so the same samples always
// give the same file.
#pragma once

#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace pb::sound {

class Mp3Encoder {
 public:
  // Constant bit rate in kbit/s; mono buffers are encoded mono, stereo ones joint stereo.
  explicit Mp3Encoder(int kbps) : _kbps(kbps) {}

  // The whole file, with a leading info frame that lets decoders drop the encoder delay and
  // padding (sample-exact length). Empty with error set on failure.
  std::vector<unsigned char> encode(const AudioBuffer& sound, std::string& error) const;

 private:
  int _kbps;
};

}  // namespace pb::sound
