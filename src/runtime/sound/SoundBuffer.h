// A decoded sound ready for the mixer: 16-bit samples at the mixer's rate, interleaved when
// stereo. Immutable once made, so the audio thread and the main thread share it freely.
#pragma once

#include <cstdint>
#include <vector>

namespace pb::runtime {

struct SoundBuffer {
  static constexpr int kRate = 44100;  // every buffer is at the mixer's rate
  int channels = 1;                    // 1 (mono) or 2 (stereo)
  std::vector<std::int16_t> samples;   // frames() * channels values

  std::int64_t frames() const {
    return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
  }
  double durationMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }
};

}  // namespace pb::runtime
