// Interleaved float samples with their rate and channel count: what every generator produces
// and the encoder consumes.
#pragma once

#include <cstddef>
#include <vector>

namespace pb::sound {

class AudioBuffer {
 public:
  AudioBuffer() = default;
  AudioBuffer(int rate, int channels, size_t frames);

  int rate = 44100;            // frames per second
  int channels = 1;            // 1 mono, 2 stereo (interleaved left, right)
  std::vector<float> samples;  // nominal range -1 to 1

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return static_cast<double>(frames()) / rate; }
  float& at(size_t frame, int channel) { return samples[frame * static_cast<size_t>(channels) + channel]; }

  // Largest absolute sample.
  float peak() const;
  // Root mean square over all samples.
  double rms() const;
  // Root mean square of the loudest stretch of that many seconds (all channels together), taken
  // in steps of a quarter of it; the whole sound's when it is shorter.
  double loudestRms(double seconds) const;
  // Scales towards targetRms, but never so far that the peak passes peakLimit; returns the gain.
  double normalise(double targetRms, double peakLimit);
  // The same with the loudest stretch of windowSeconds brought to targetRms, so a sound that is
  // quiet on average but has a loud moment is levelled by that moment.
  double normaliseLoudest(double targetRms, double windowSeconds, double peakLimit);
  // Short linear ramps at both ends, so a cut never clicks.
  void fadeEdges(double inSeconds, double outSeconds);
};

}  // namespace pb::sound
