// Level measurement and normalisation of generated sound.
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace pb::sound {

AudioBuffer::AudioBuffer(int r, int ch, size_t frameCount)
    : rate(r), channels(ch), samples(frameCount * static_cast<size_t>(ch), 0.0f) {}

float AudioBuffer::peak() const {
  float p = 0.0f;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

double AudioBuffer::rms() const {
  // An empty buffer would divide zero by zero, so it counts as silence, which normalise() then
  // leaves alone.
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double AudioBuffer::normalise(double targetRms, double peakLimit) {
  const double r = rms();
  const double p = peak();
  // Silence has no level to scale from, and dividing by it would give an infinite gain.
  if (r <= 0.0 || p <= 0.0) return 1.0;
  // The smaller gain wins: with rms 0.1, peak 0.5, target 0.2 and limit 0.9 it is min(2, 1.8) =
  // 1.8, so the rms ends at 0.18, short of the target.
  const double gain = std::min(targetRms / r, peakLimit / p);
  for (float& s : samples) s = static_cast<float>(s * gain);
  return gain;
}

double AudioBuffer::loudestRms(double seconds) const {
  const size_t n = frames();
  // At least one frame, at most the whole sound. With no frames the window is 0, which the next
  // line must catch before the division below.
  const size_t window = std::min(n, std::max<size_t>(1, static_cast<size_t>(seconds * rate)));
  if (n == 0) return 0.0;
  const size_t hop = std::max<size_t>(1, window / 4);
  double loudest = 0.0;
  for (size_t start = 0; start + window <= n; start += hop) {
    double sum = 0.0;
    for (size_t i = start * static_cast<size_t>(channels);
         i < (start + window) * static_cast<size_t>(channels); ++i)
      sum += static_cast<double>(samples[i]) * samples[i];
    // Mean squares are compared and the root is taken once at the end, since it doesn't change
    // which window is largest.
    loudest = std::max(loudest, sum / static_cast<double>(window * static_cast<size_t>(channels)));
  }
  return std::sqrt(loudest);
}

double AudioBuffer::normaliseLoudest(double targetRms, double windowSeconds, double peakLimit) {
  const double r = loudestRms(windowSeconds);
  const double p = peak();
  if (r <= 0.0 || p <= 0.0) return 1.0;
  const double gain = std::min(targetRms / r, peakLimit / p);
  for (float& s : samples) s = static_cast<float>(s * gain);
  return gain;
}

void AudioBuffer::fadeEdges(double inSeconds, double outSeconds) {
  const size_t n = frames();
  const size_t in = std::min(n, static_cast<size_t>(inSeconds * rate));
  const size_t out = std::min(n, static_cast<size_t>(outSeconds * rate));
  // With in = 4 the gains are 0, 0.25, 0.5 and 0.75. A zero-length ramp skips the loop and so its
  // division.
  for (size_t i = 0; i < in; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(in);
    for (int c = 0; c < channels; ++c) at(i, c) *= g;
  }
  // Counted from the end backwards, so the last frame becomes 0. Where both ramps overlap in a
  // short sound, their gains multiply.
  for (size_t i = 0; i < out; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(out);
    for (int c = 0; c < channels; ++c) at(n - 1 - i, c) *= g;
  }
}

}  // namespace pb::sound
