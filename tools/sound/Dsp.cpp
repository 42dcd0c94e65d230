// Shared signal-processing helpers.
#include "Dsp.h"

#include <algorithm>
#include <array>

namespace pb::sound::dsp {

namespace {
constexpr int kTable = 4096;

// Filled on the first call and then shared. The extra last entry closes the cycle, so
// interpolating from entry 4095 still has a right-hand neighbour.
const std::array<float, kTable + 1>& table() {
  static const std::array<float, kTable + 1> t = [] {
    std::array<float, kTable + 1> v{};
    for (int i = 0; i <= kTable; ++i) v[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTable));
    return v;
  }();
  return t;
}
}  // namespace

float sine(double turns) {
  // Subtracting the floor also wraps negative phases forwards: -0.25 turns becomes 0.75, entry
  // 3072.
  const double f = turns - std::floor(turns);
  const double pos = f * kTable;
  const int i = static_cast<int>(pos);
  const float frac = static_cast<float>(pos - i);
  const auto& t = table();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

namespace {
// Dividing by a0 here lets process() leave it out. The delayed samples stay untouched, so retuning
// a running filter keeps its history.
void cookbook(Biquad& f, double b0, double b1, double b2, double a0, double a1, double a2) {
  f.b0 = b0 / a0;
  f.b1 = b1 / a0;
  f.b2 = b2 / a0;
  f.a1 = a1 / a0;
  f.a2 = a2 / a0;
}
}  // namespace

void Biquad::setLowpass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  cookbook(*this, (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::setHighpass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  cookbook(*this, (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain is 1 at hz itself and falls away on both sides, faster for a larger q.
void Biquad::setBandpass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  cookbook(*this, alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::setHighShelf(double hz, double gainDb) {
  // Here a is the square root of the shelf's linear gain: -20 dB gives about 0.316, and the top of
  // the band ends at a * a = 0.1 while the lowest frequencies keep gain 1.
  const double a = std::pow(10.0, gainDb / 40.0), w = 2.0 * kPi * hz / kRate, c = std::cos(w);
  const double alpha = std::sin(w) / std::sqrt(2.0), root = 2.0 * std::sqrt(a) * alpha;
  cookbook(*this, a * ((a + 1) + (a - 1) * c + root), -2 * a * ((a - 1) + (a + 1) * c),
           a * ((a + 1) + (a - 1) * c - root), (a + 1) - (a - 1) * c + root, 2 * ((a - 1) - (a + 1) * c),
           (a + 1) - (a - 1) * c - root);
}

float Biquad::process(float x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // Older values move first; the other order would overwrite x1 before x2 had taken it.
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return static_cast<float>(y);
}

void limit(std::vector<float>& x, float ceiling, size_t lookAhead, double releaseSeconds, double rate) {
  const size_t n = x.size();
  std::vector<float> gain(n, 1.0f);
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const float a = std::fabs(x[i]);
    if (a > ceiling) {
      gain[i] = ceiling / a;
      any = true;
    }
  }
  if (!any || n == 0) return;
  // Backwards: reach each peak's gain by a straight ramp that starts lookAhead samples early.
  const float step = 1.0f / static_cast<float>(std::max<size_t>(1, lookAhead));
  // With lookAhead 100 the step is 0.01, so a peak needing gain 0.5 starts its ramp 50 samples
  // ahead.
  for (size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + step);
  // Forwards: let the gain recover slowly after a peak.
  const float release = static_cast<float>(1.0 - std::exp(-1.0 / (releaseSeconds * rate)));
  // Taking the minimum can only lower a gain, so the ceiling and the ramps from the backward pass
  // both hold.
  for (size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + (1.0f - gain[i - 1]) * release);
  for (size_t i = 0; i < n; ++i) x[i] *= gain[i];
}

}  // namespace pb::sound::dsp
