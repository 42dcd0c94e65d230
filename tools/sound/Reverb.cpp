// The classic public-domain tunings (delays in samples at 44.1 kHz), with the right channel's
// lines a little longer so the two sides decorrelate into a wide image.
#include "Reverb.h"

namespace pb::sound {

namespace {
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTuning[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

Reverb::Reverb(double room, double damp)
    : _feedback(static_cast<float>(0.7 + 0.28 * room)), _damp(static_cast<float>(damp * 0.4)) {
  for (int ch = 0; ch < 2; ++ch) {
    for (int t : kCombTuning) {
      Comb c;
      c.line.assign(static_cast<size_t>(t + ch * kStereoSpread), 0.0f);
      _combs[ch].push_back(std::move(c));
    }
    for (int t : kAllPassTuning) {
      AllPass a;
      a.line.assign(static_cast<size_t>(t + ch * kStereoSpread), 0.0f);
      _allPasses[ch].push_back(std::move(a));
    }
  }
}

float Reverb::runComb(Comb& c, float in) {
  const float out = c.line[c.pos];
  c.store = out * (1.0f - _damp) + c.store * _damp;
  c.line[c.pos] = in + c.store * _feedback;
  if (++c.pos == c.line.size()) c.pos = 0;
  return out;
}

float Reverb::runAllPass(AllPass& a, float in) {
  const float buffered = a.line[a.pos];
  a.line[a.pos] = in + buffered * 0.5f;
  if (++a.pos == a.line.size()) a.pos = 0;
  return buffered - in;
}

void Reverb::apply(AudioBuffer& stereo, double wet) {
  const float gain = static_cast<float>(wet * 0.03);  // the comb bank sums to a large level
  const size_t n = stereo.frames();
  for (size_t i = 0; i < n; ++i) {
    const float in = stereo.at(i, 0) + stereo.at(i, 1);
    for (int ch = 0; ch < 2; ++ch) {
      float acc = 0;
      for (Comb& c : _combs[ch]) acc += runComb(c, in);
      for (AllPass& a : _allPasses[ch]) acc = runAllPass(a, acc);
      stereo.at(i, ch) += acc * gain;
    }
  }
}

}  // namespace pb::sound
