// Rate conversion of decoded sounds.
#include "runtime/sound/Resampler.h"

#include <algorithm>
#include <cmath>

namespace pb::runtime {
namespace {

// Rounded half away from zero, as std::lround would, but without a library call per sample:
// a minute of stereo music is five million of them.
std::int16_t toInt16(float v) {
  // A broken file can decode to NaN, which no cast may meet; it plays as silence.
  if (std::isnan(v)) return 0;
  float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(s + (s < 0 ? -0.5f : 0.5f));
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
    // Sized once and written in place: a push per sample costs more than the conversion.
    out.samples.resize(static_cast<std::size_t>(inFrames) * ch);
    const float* in = pcm.samples.data();
    std::int16_t* to = out.samples.data();
    for (std::size_t i = 0, n = out.samples.size(); i < n; ++i) to[i] = toInt16(in[i]);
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
