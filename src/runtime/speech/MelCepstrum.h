// Mel-frequency cepstral coefficients of speech, one frame every 10 ms, for comparing two voices
// saying the same words: the shape of the voice's sound over its frequencies, with the pitch and
// the loudness taken out.
#pragma once

#include <cstddef>
#include <vector>

namespace pb::runtime::speech {

struct FeatureFrames {
  static constexpr int kCoefficients = 12;  // cepstra 1..12; c0 (the level) is kept apart
  static constexpr double kHopSeconds = 0.01;
  std::vector<std::vector<float>> cepstra;  // per frame, mean-normalised over the utterance
  std::vector<float> levelDb;               // per frame, the frame's energy in dB of full scale
  size_t frames() const { return levelDb.size(); }
};

// Features of mono samples at any rate (converted to 16 kHz first). Frames are 25 ms wide;
// frame i is centred at i * 10 ms.
FeatureFrames melCepstrum(const std::vector<float>& samples, int rate);

}  // namespace pb::runtime::speech
