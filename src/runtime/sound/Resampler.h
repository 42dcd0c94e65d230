// Converts decoded samples to the mixer's rate and 16-bit form.
#pragma once

#include "runtime/sound/PcmAudio.h"
#include "runtime/sound/SoundBuffer.h"

namespace pb::runtime {

class Resampler {
 public:
  // Linear interpolation to SoundBuffer::kRate; the length in time is kept to the frame.
  // Linear is enough for the narration and music rates met here (22.05 and 48 kHz).
  static SoundBuffer toMixerRate(const PcmAudio& pcm);
};

}  // namespace pb::runtime
