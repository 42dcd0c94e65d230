// Frame levels in dB of full scale, a threshold from the loudest, and a margin on both sides.
#include "runtime/record/SilenceTrim.h"

#include <algorithm>
#include <cmath>

namespace pb::runtime {

namespace {

constexpr double kFrameSeconds = 0.01;
constexpr double kBelowLoudestDb = 40;
constexpr double kFloorDb = -55;
constexpr double kMarginSeconds = 0.12;

// The last frame may be shorter than the rest and is averaged over its own length, so a brief loud
// ending is not underrated.
std::vector<double> frameLevelsDb(const PcmMono& sound, std::size_t frame) {
  std::vector<double> levels;
  for (std::size_t at = 0; at < sound.samples.size(); at += frame) {
    const std::size_t end = std::min(sound.samples.size(), at + frame);
    double sum = 0;
    for (std::size_t i = at; i < end; ++i) {
      const double s = sound.samples[i] / 32768.0;
      sum += s * s;
    }
    // The small addend keeps the logarithm finite: pure zeros give -120 dB, well under kFloorDb.
    levels.push_back(10 * std::log10(sum / static_cast<double>(end - at) + 1e-12));
  }
  return levels;
}

}  // namespace

PcmMono trimSilence(const PcmMono& sound) {
  PcmMono out;
  out.rate = sound.rate;
  if (sound.rate <= 0 || sound.samples.empty()) return out;
  // At 22050 Hz this is 220 samples, the fraction being dropped.
  const auto frame = static_cast<std::size_t>(std::max(1.0, sound.rate * kFrameSeconds));
  const std::vector<double> levels = frameLevelsDb(sound, frame);
  const double loudest = *std::max_element(levels.begin(), levels.end());
  // A loudest frame at -10 dB sets the threshold at -50; one at -30 dB would give -70, so the
  // floor of -55 applies instead.
  const double threshold = std::max(kFloorDb, loudest - kBelowLoudestDb);
  auto voiced = [&](double db) { return db >= threshold; };
  auto first = std::find_if(levels.begin(), levels.end(), voiced);
  // Reached only when even the loudest frame is under kFloorDb; the empty result still carries the
  // rate.
  if (first == levels.end()) return out;
  auto last = std::find_if(levels.rbegin(), levels.rend(), voiced);
  const auto margin = static_cast<std::size_t>(sound.rate * kMarginSeconds);
  const std::size_t from = static_cast<std::size_t>(first - levels.begin()) * frame;
  // The reverse search counts the quiet frames at the end: with 100 frames and 10 quiet ones, this
  // is the end of frame 90, just past the last voiced one.
  const std::size_t to = (levels.size() - static_cast<std::size_t>(last - levels.rbegin())) * frame;
  // Compared before subtracting, since the unsigned difference would wrap when voice starts within
  // the margin.
  const std::size_t begin = from > margin ? from - margin : 0;
  // The bound matters even without the margin, because a short last frame is counted as a full one
  // in `to`.
  const std::size_t end = std::min(sound.samples.size(), to + margin);
  out.samples.assign(sound.samples.begin() + static_cast<std::ptrdiff_t>(begin),
                     sound.samples.begin() + static_cast<std::ptrdiff_t>(end));
  return out;
}

}  // namespace pb::runtime
