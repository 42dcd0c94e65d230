// The prototype low-pass is designed at the common rate (fromRate * up) and cut into one row of
// taps per output phase, so each output sample costs 2 * halfTaps multiplications whatever the
// ratio. A Kaiser window (beta 8.6, about 86 dB of side-lobe rejection) and 64 taps a side at the
// lower rate give a transition band of about 0.04 of that rate, which the cut-off straddles.
#include "runtime/speech/RateConverter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pb::runtime::speech {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBeta = 8.6;
constexpr int kTapsPerSideAtLowerRate = 64;
constexpr double kPassEdge = 0.45, kStopEdge = 0.5;  // of the lower rate

// Modified Bessel function of the first kind, order 0 (series, converges fast for the window).
double besselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-12) break;
  }
  return sum;
}

}  // namespace

RateConverter::RateConverter(int fromRate, int toRate) : _from(fromRate), _to(toRate) {
  if (_from <= 0 || _to <= 0 || _from == _to) return;
  const long g = std::gcd(static_cast<long>(_from), static_cast<long>(_to));
  _up = _to / g;
  _down = _from / g;
  // Going down, the filter's band edge is the output's, which spans more input samples.
  const double lower = std::min(_from, _to);
  _halfTaps = static_cast<int>(std::ceil(kTapsPerSideAtLowerRate * _from / lower));
  const double cutoff = 0.5 * (kPassEdge + kStopEdge) * lower;                         // Hz
  const double fc = cutoff / (static_cast<double>(_from) * static_cast<double>(_up));  // of the common rate
  const long length = 2L * _halfTaps * _up;
  const double centre = (length - 1) / 2.0;
  _phases.assign(static_cast<size_t>(length), 0.0f);
  const double norm = besselI0(kBeta);
  std::vector<double> h(static_cast<size_t>(length));
  for (long n = 0; n < length; ++n) {
    const double t = n - centre;
    const double sinc = t == 0 ? 2 * fc : std::sin(2 * kPi * fc * t) / (kPi * t);
    const double r = t / (centre + 1);
    h[static_cast<size_t>(n)] = sinc * besselI0(kBeta * std::sqrt(std::max(0.0, 1 - r * r))) / norm;
  }
  // Each phase sums to one, so a steady level passes unchanged and no phase ripples at 1/up.
  const int width = 2 * _halfTaps;
  for (long p = 0; p < _up; ++p) {
    double sum = 0;
    for (int k = 0; k < width; ++k) sum += h[static_cast<size_t>(k * _up + p)];
    for (int k = 0; k < width; ++k)
      _phases[static_cast<size_t>(p * width + k)] =
          static_cast<float>(h[static_cast<size_t>(k * _up + p)] / sum);
  }
}

std::vector<float> RateConverter::convert(const std::vector<float>& in) const {
  if (_phases.empty()) return in;
  const long n = static_cast<long>(in.size());
  const long outCount = static_cast<long>(std::llround(static_cast<double>(n) * _up / _down));
  const int width = 2 * _halfTaps;
  // The prototype's centre lies between rows; this delay in common-rate steps takes it out.
  const double delay = (2.0 * _halfTaps * _up - 1) / 2.0;
  std::vector<float> out(static_cast<size_t>(std::max(0L, outCount)));
  for (long m = 0; m < outCount; ++m) {
    // Output sample m sits at common-rate position m * down; the taps reach back from there.
    const long long pos = static_cast<long long>(m) * _down + static_cast<long long>(std::llround(delay));
    const long p = static_cast<long>(pos % _up);
    const long last = static_cast<long>(pos / _up);  // the newest input sample the row meets
    const float* row = &_phases[static_cast<size_t>(p * width)];
    // Only the taps that meet the signal: in[last - k] for k in [kFrom, kTo).
    const long kFrom = std::max(0L, last - (n - 1)), kTo = std::min(static_cast<long>(width), last + 1);
    // Four running sums, which the compiler may keep in one vector register.
    float acc[4] = {0, 0, 0, 0};
    long k = kFrom;
    for (; k + 4 <= kTo; k += 4)
      for (int lane = 0; lane < 4; ++lane)
        acc[lane] += row[k + lane] * in[static_cast<size_t>(last - k - lane)];
    for (; k < kTo; ++k) acc[0] += row[k] * in[static_cast<size_t>(last - k)];
    out[static_cast<size_t>(m)] = (acc[0] + acc[1]) + (acc[2] + acc[3]);
  }
  return out;
}

}  // namespace pb::runtime::speech
