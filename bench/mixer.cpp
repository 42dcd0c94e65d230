// Mixer cost: CPU time the mixing core needs per second of audio with five channels playing
// (music, the silent loop and three file channels, as during a story), in percent of one core.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/sound/MixerCore.h"

namespace {

using pb::runtime::MixerCore;
using pb::runtime::SoundBuffer;

std::shared_ptr<const SoundBuffer> tone(double seconds, int channels, double frequency) {
  auto b = std::make_shared<SoundBuffer>();
  b->channels = channels;
  auto frames = static_cast<std::size_t>(seconds * SoundBuffer::kRate);
  b->samples.resize(frames * channels);
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      b->samples[f * channels + c] =
          static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * frequency * f / SoundBuffer::kRate));
  return b;
}

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

}  // namespace

int main() {
  MixerCore core;
  core.start(1, tone(30, 2, 220), 0, 1.0f, -1);  // music, stereo
  core.start(2, tone(5, 2, 0), 0, 0.0f, -1);     // the silent keep-alive loop
  core.start(3, tone(8, 1, 440), 0, 1.0f, -1);   // narration, mono
  core.start(4, tone(3, 1, 660), 0, 0.7f, -1);   // scene sounds
  core.start(5, tone(2, 2, 880), 0, 0.5f, -1);
  constexpr int kBlock = 512;  // the device's block
  constexpr double kSeconds = 60;
  std::vector<float> out(kBlock * MixerCore::kOutputChannels);
  const auto blocks = static_cast<long>(kSeconds * MixerCore::kRate / kBlock);
  double start = threadCpuSeconds();
  for (long i = 0; i < blocks; ++i) {
    // A fade touches the music's volume every frame of the application (60 a second).
    core.setVolume(1, 0.5f + 0.5f * static_cast<float>(std::sin(i * 0.01)));
    core.mix(out.data(), kBlock);
  }
  double cpu = threadCpuSeconds() - start;
  double audioSeconds = static_cast<double>(blocks) * kBlock / MixerCore::kRate;
  std::printf("mixer_cpu_5ch: %.3f %%\n", 100.0 * cpu / audioSeconds);
  return out[0] > 2.0f ? 1 : 0;  // keeps the mixing from being optimised away
}
