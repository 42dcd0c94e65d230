// The small signal-processing pieces the synthesisers share: a sine table, one-pole and biquad
// filters and the limiter that holds the narration's peaks.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace pb::sound::dsp {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 44100.0;

// Sine of a phase given in turns (1.0 = one cycle); table lookup, fast and exact to ~1e-5.
float sine(double turns);

// Frequency of a MIDI note number.
inline double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Exponential decay factor per sample for a time constant in seconds.
inline double decayPerSample(double tau) {
  return std::exp(-1.0 / (tau * kRate));
}

struct OnePole {
  // Low-pass at cutoff Hz.
  void setLowpass(double hz) { a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kRate)); }
  float lowpass(float x) { return z += a * (x - z); }
  float highpass(float x) { return x - lowpass(x); }
  float a = 1.0f;
  float z = 0.0f;
};

// Direct form I biquad (cookbook formulas).
struct Biquad {
  void setLowpass(double hz, double q);
  void setHighpass(double hz, double q);
  void setBandpass(double hz, double q);
  // Shelf above hz by gainDb (negative cuts), slope 1.
  void setHighShelf(double hz, double gainDb);
  float process(float x);
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Brings every peak down to ceiling with a gain that falls smoothly over lookAhead samples before
// it and recovers with a release time constant, so loud syllables are tamed without clicks or
// distortion and the quieter ones keep their level.
void limit(std::vector<float>& samples, float ceiling, size_t lookAhead, double releaseSeconds, double rate);

}  // namespace pb::sound::dsp
