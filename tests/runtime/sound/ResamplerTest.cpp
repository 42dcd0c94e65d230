// Conversion of decoded samples to the mixer's 16-bit form: rounding, clipping, and the values a
// broken file can decode to.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/sound/Resampler.h"

namespace pb::runtime {
namespace {

// Feeds hand-made samples through the conversion and compares the output value by value. The first
// test stays at the mixer's rate, so samples map one to one; the second doubles the number of
// frames and so covers interpolation in stereo.
TEST(Resampler, SamplesAtTheMixerRateRoundClipAndSilenceWhatIsNotANumber) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float in;
    std::int16_t out;
  };
  // Full scale is 32767 on both sides, so -1 and everything below it give -32767, not -32768. A
  // half is 16383.5 and rounds away from zero, to 16384 or -16384.
  const std::vector<Case> table = {
      {0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384},  {-0.5f, -16384}, {1e-6f, 0},
      {2.0f, 32767}, {-2.0f, -32767}, {inf, 32767},    {-inf, -32767}, {nan, 0},        {-nan, 0},
  };
  PcmAudio pcm;
  pcm.rate = SoundBuffer::kRate;
  pcm.channels = 1;
  for (const Case& c : table) pcm.samples.push_back(c.in);
  SoundBuffer out = Resampler::toMixerRate(pcm);
  ASSERT_EQ(out.samples.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(out.samples[i], table[i].out) << "sample " << i;
}

TEST(Resampler, AnotherRateKeepsTheLengthAndSilencesWhatIsNotANumber) {
  PcmAudio pcm;
  pcm.rate = 22050;
  pcm.channels = 2;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int f = 0; f < 100; ++f) {
    pcm.samples.push_back(f == 50 ? nan : 0.25f);
    pcm.samples.push_back(-0.25f);
  }
  SoundBuffer out = Resampler::toMixerRate(pcm);
  ASSERT_EQ(out.channels, 2);
  EXPECT_EQ(out.frames(), 200);
  for (std::int64_t f = 0; f < out.frames(); ++f) {
    const std::int16_t left = out.samples[static_cast<std::size_t>(f * 2)];
    // Output frame f lies at input f / 2: 98 and 99 fall between inputs 49 and 50, 100 and 101
    // between 50 and 51.
    const bool nearNan = f >= 98 && f <= 101;  // interpolated from the broken sample
    EXPECT_EQ(left, nearNan ? 0 : 8192) << "frame " << f;
    EXPECT_EQ(out.samples[static_cast<std::size_t>(f * 2 + 1)], -8192) << "frame " << f;
  }
}

}  // namespace
}  // namespace pb::runtime
