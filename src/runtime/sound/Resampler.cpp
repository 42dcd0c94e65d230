// Rate conversion of decoded sounds.
#include "runtime/sound/Resampler.h"

#include <algorithm>
#include <cmath>

namespace pb::runtime {
namespace {

std::int16_t toInt16(float v) {
  float c = std::clamp(v, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(c * 32767.0f));
}

}  // namespace

SoundBuffer Resampler::toMixerRate(const PcmAudio& pcm) {
  SoundBuffer out;
  out.channels = pcm.channels >= 2 ? 2 : 1;
  const int ch = out.channels;
  const std::int64_t inFrames =
      pcm.channels > 0 ? static_cast<std::int64_t>(pcm.samples.size()) / pcm.channels : 0;
  if (inFrames == 0 || pcm.rate <= 0) return out;
  if (pcm.rate == SoundBuffer::kRate) {
    out.samples.resize(static_cast<std::size_t>(inFrames) * ch);
    for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = toInt16(pcm.samples[i]);
    return out;
  }
  const double step = static_cast<double>(pcm.rate) / SoundBuffer::kRate;
  const auto outFrames = static_cast<std::int64_t>(std::llround(inFrames / step));
  out.samples.resize(static_cast<std::size_t>(outFrames) * ch);
  for (std::int64_t f = 0; f < outFrames; ++f) {
    double at = f * step;
    auto i0 = std::min<std::int64_t>(static_cast<std::int64_t>(at), inFrames - 1);
    auto i1 = std::min<std::int64_t>(i0 + 1, inFrames - 1);
    auto frac = static_cast<float>(at - static_cast<double>(i0));
    for (int c = 0; c < ch; ++c) {
      float a = pcm.samples[i0 * pcm.channels + c], b = pcm.samples[i1 * pcm.channels + c];
      out.samples[f * ch + c] = toInt16(a + (b - a) * frac);
    }
  }
  return out;
}

}  // namespace pb::runtime
