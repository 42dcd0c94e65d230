// Speech level over voiced frames; one gain for the whole take.
#include "runtime/record/LoudnessMatch.h"

#include <algorithm>
#include <cmath>

namespace pb::runtime {

namespace {

constexpr double kVoicedWithinDb = 30;
constexpr double kMaxGainDb = 30;
constexpr double kPeak = 0.95;

}  // namespace

std::vector<float> toFloat(const std::vector<std::int16_t>& samples) {
  std::vector<float> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(samples[i]) / 32768.0f;
  return out;
}

double speechLevelDb(const std::vector<float>& samples, int rate) {
  // The lower bound of 1 keeps the step above zero for rates under 100, where the loop below would
  // never advance.
  const auto frame = static_cast<std::size_t>(std::max(1, rate / 100));
  std::vector<double> powers;
  // Only whole frames are measured, so a take shorter than one frame yields no powers and reads as
  // silence.
  for (std::size_t at = 0; at + frame <= samples.size(); at += frame) {
    double sum = 0;
    for (std::size_t i = at; i < at + frame; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    powers.push_back(sum / static_cast<double>(frame));
  }
  if (powers.empty()) return -120;
  const double loudest = *std::max_element(powers.begin(), powers.end());
  if (loudest <= 1e-12) return -120;
  // Powers, not amplitudes, are compared, hence the division by 10: 30 dB down is a factor of
  // 0.001. The loudest frame passes its own floor, so count ends at 1 or more.
  const double floor = loudest * std::pow(10.0, -kVoicedWithinDb / 10);
  double sum = 0;
  int count = 0;
  for (double p : powers) {
    if (p < floor) continue;
    sum += p;
    ++count;
  }
  return 10 * std::log10(sum / count);
}

PcmMono matchLoudness(const PcmMono& take, double targetDb) {
  const double level = speechLevelDb(toFloat(take.samples), take.rate);
  // Silence comes back unchanged; it has no level to scale from.
  if (level <= -119) return take;
  // Amplitude gain divides by 20: from -30 dB to a target of -20 dB is 10 dB, about 3.16 times.
  // Only boosting is bounded, not lowering.
  double gain = std::pow(10.0, std::min(kMaxGainDb, targetDb - level) / 20);
  int peak = 1;
  // Widening to int first lets -32768 become 32768, and starting from 1 avoids dividing by zero
  // below.
  for (std::int16_t s : take.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // A peak of 16000 allows a gain of about 1.95 at most, which also keeps the rounded samples
  // within 16 bits.
  gain = std::min(gain, kPeak * 32767.0 / peak);
  PcmMono out;
  out.rate = take.rate;
  out.samples.resize(take.samples.size());
  for (std::size_t i = 0; i < take.samples.size(); ++i)
    out.samples[i] = static_cast<std::int16_t>(std::lround(take.samples[i] * gain));
  return out;
}

}  // namespace pb::runtime
