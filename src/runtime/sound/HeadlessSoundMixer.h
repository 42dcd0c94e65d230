// The mixer on a virtual audio device for headless runs: samples are consumed only as the
// headless clock advances, so a 4-second sound completes 4 virtual seconds after it started,
// however fast the clock runs.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/sound/SoundMixerBase.h"

namespace pb::runtime {

class HeadlessSoundMixer : public SoundMixerBase {
 public:
  HeadlessSoundMixer(EventLog& log, MainThreadQueue& queue);

  // Consumes `seconds` of virtual time worth of samples (whole frames; the remainder carries
  // over to the next call). Completions are queued for the next drain.
  void advance(double seconds);
  // Frames consumed since construction.
  std::int64_t framesMixed() const { return framesMixed_; }
  // Keeps the mixed output (interleaved stereo) for inspection; off by default.
  void setCapture(bool on) { capture_ = on; }
  const std::vector<float>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

 private:
  double pendingFrames_ = 0;
  std::int64_t framesMixed_ = 0;
  bool capture_ = false;
  std::vector<float> captured_;
  std::vector<float> block_;
};

}  // namespace pb::runtime
