// The narrator's rate conversion, measured with tones as a filter is: what lies in the band passes
// at its level, what lies beyond it neither mirrors nor folds back into the band, and a sound keeps
// its place in time.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "runtime/speech/RateConverter.h"

namespace pb::runtime::speech {
namespace {

std::vector<float> tone(double hz, int rate, double seconds, double amplitude = 0.5) {
  std::vector<float> out(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] =
        static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return out;
}

// The amplitude of the component at hz, over the middle of the signal under a Hann window (the
// filter's start and end left out).
double amplitudeAt(const std::vector<float>& x, int rate, double hz) {
  const size_t from = x.size() / 8, to = x.size() - x.size() / 8;
  std::complex<double> sum = 0;
  double weights = 0;
  for (size_t i = from; i < to; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i - from) / (to - from));
    sum += w * x[i] * std::polar(1.0, -2 * std::numbers::pi * hz * static_cast<double>(i) / rate);
    weights += w;
  }
  return 2 * std::abs(sum) / weights;
}

double db(double ratio) {
  return 20 * std::log10(std::max(ratio, 1e-12));
}

struct ToneCase {
  int from, to;
  double hz;       // the tone put in
  double heardHz;  // where it is looked for in the output: itself, or where it would mirror or fold
  double lowestDb, highestDb;
};

TEST(RateConverter, PassesTheBandAndHoldsImagesAndAliasesDown) {
  const ToneCase cases[] = {
      // 16 kHz speech to the mixer: the band passes flat...
      {16000, 44100, 1000, 1000, -0.05, 0.05},
      {16000, 44100, 5000, 5000, -0.05, 0.05},
      {16000, 44100, 7200, 7200, -0.05, 0.05},
      // ...and the images of the zero-stuffing, mirrored about 8 kHz and beyond, are gone.
      {16000, 44100, 7200, 8800, -300, -80},
      {16000, 44100, 5000, 11000, -300, -80},
      {16000, 44100, 5000, 21000, -300, -80},
      // espeak-ng's 22.05 kHz down to the aligner's 16 kHz: the band passes...
      {22050, 16000, 3000, 3000, -0.05, 0.05},
      {22050, 16000, 7000, 7000, -0.05, 0.05},
      // ...and what lies above the new Nyquist rate does not fold back into it.
      {22050, 16000, 8400, 16000 - 8400, -300, -80},
      {22050, 16000, 10000, 16000 - 10000, -300, -80},
      // The mixer's 44.1 kHz down to 16 kHz, as a recording on the device would go.
      {44100, 16000, 4000, 4000, -0.05, 0.05},
      {44100, 16000, 12000, 16000 - 12000, -300, -80},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " Hz, tone " +
                 std::to_string(c.hz) + ", looked for at " + std::to_string(c.heardHz));
    const RateConverter converter(c.from, c.to);
    const std::vector<float> in = tone(c.hz, c.from, 1.0);
    const std::vector<float> out = converter.convert(in);
    const double gain = db(amplitudeAt(out, c.to, c.heardHz) / 0.5);
    EXPECT_GE(gain, c.lowestDb);
    EXPECT_LE(gain, c.highestDb);
  }
}

// A sweep over the speech band in steps: the response stays flat to the band's edge.
TEST(RateConverter, SweepOverTheSpeechBandIsFlat) {
  const RateConverter converter(16000, 44100);
  double lowest = 0, highest = -100;
  for (double hz = 100; hz <= 7200; hz *= 1.25) {
    const double gain = db(amplitudeAt(converter.convert(tone(hz, 16000, 0.5)), 44100, hz) / 0.5);
    lowest = std::min(lowest, gain);
    highest = std::max(highest, gain);
  }
  EXPECT_GT(lowest, -0.05);
  EXPECT_LT(highest, 0.05);
}

// The length in time is kept, a click stays where it was and a steady level passes unchanged, so
// word times measured before the conversion hold after it.
TEST(RateConverter, KeepsLengthPlaceAndLevel) {
  const RateConverter up(16000, 44100);
  std::vector<float> click(16000, 0.0f);
  click[8000] = 1.0f;
  const std::vector<float> out = up.convert(click);
  ASSERT_EQ(out.size(), 44100u);
  size_t peak = 0;
  for (size_t i = 0; i < out.size(); ++i)
    if (std::fabs(out[i]) > std::fabs(out[peak])) peak = i;
  EXPECT_NEAR(static_cast<double>(peak), 22050.0, 1.0);

  const std::vector<float> steady = RateConverter(22050, 16000).convert(std::vector<float>(22050, 0.25f));
  ASSERT_EQ(steady.size(), 16000u);
  EXPECT_NEAR(steady[8000], 0.25f, 1e-4);

  const std::vector<float> same = {0.1f, -0.2f, 0.3f};
  EXPECT_EQ(RateConverter(16000, 16000).convert(same), same);
  EXPECT_TRUE(up.convert({}).empty());
}

}  // namespace
}  // namespace pb::runtime::speech
