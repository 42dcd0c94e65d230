// Samples as a file decoder produces them, before conversion to the mixer's rate.
#pragma once

#include <string>
#include <vector>

namespace pb::runtime {

struct PcmAudio {
  int rate = 0;                // frames per second
  int channels = 0;            // 1 or 2 (decoders fold anything wider down to stereo)
  std::vector<float> samples;  // interleaved, -1 to 1
  std::string error;           // why decoding failed; empty on success

  bool ok() const { return error.empty(); }
  static PcmAudio failure(std::string why) {
    PcmAudio a;
    a.error = std::move(why);
    return a;
  }
};

}  // namespace pb::runtime
