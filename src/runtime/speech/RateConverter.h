// Converts speech between sample rates with a polyphase windowed-sinc filter: the synthesiser's
// 16 kHz to the mixer's 44.1 kHz, and any voice to the rate its features are measured at.
// Needs nothing of SDL, so the content tools use it too.
#pragma once

#include <vector>

namespace pb::runtime::speech {

class RateConverter {
 public:
  // A converter from one rate to another (both in Hz, above 0). The filter passes everything up
  // to 0.45 of the lower rate within 0.05 dB and holds what would fold back or mirror into the
  // band more than 80 dB down.
  RateConverter(int fromRate, int toRate);

  // The whole signal at the new rate; its length in time is kept (rounded to the sample), and
  // the filter's own delay is taken out, so a sound at time t stays at time t.
  std::vector<float> convert(const std::vector<float>& in) const;

  int fromRate() const { return _from; }
  int toRate() const { return _to; }

 private:
  int _from, _to;
  long _up = 1, _down = 1;     // the rate ratio in lowest terms: up / down
  int _halfTaps = 0;           // input samples on each side of an output sample
  std::vector<float> _phases;  // _up rows of 2 * _halfTaps coefficients
};

}  // namespace pb::runtime::speech
