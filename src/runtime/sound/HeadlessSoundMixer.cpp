// Virtual audio output for headless runs.
#include "runtime/sound/HeadlessSoundMixer.h"

#include <algorithm>
#include <cmath>

namespace pb::runtime {

namespace {
constexpr int kBlockFrames = 512;  // same block as the real device, so ramps sound alike
}

HeadlessSoundMixer::HeadlessSoundMixer(EventLog& log, MainThreadQueue& queue)
    : SoundMixerBase(log, queue), block_(kBlockFrames * MixerCore::kOutputChannels) {}

void HeadlessSoundMixer::advance(double seconds) {
  if (!(seconds > 0)) return;
  pendingFrames_ += seconds * MixerCore::kRate;
  auto frames = static_cast<std::int64_t>(std::floor(pendingFrames_ + 1e-6));
  pendingFrames_ -= static_cast<double>(frames);
  while (frames > 0) {
    int n = static_cast<int>(std::min<std::int64_t>(frames, kBlockFrames));
    core_.mix(block_.data(), n);
    if (capture_)
      captured_.insert(captured_.end(), block_.begin(), block_.begin() + n * MixerCore::kOutputChannels);
    frames -= n;
    framesMixed_ += n;
  }
}

}  // namespace pb::runtime
