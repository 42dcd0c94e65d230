// The mixing itself, shared by the real and the virtual audio device: any number of channels,
// each a decoded sound with a play cursor, volume, loop count and pause marks, summed into
// 44.1 kHz stereo float. Control calls come from the main thread, mix() from the audio thread.
// mix() allocates nothing and frees nothing: a channel that played to its end moves, with its
// sound, to a list reserved beforehand, and the main thread takes it from there (takeFinished),
// so the last reference to a sound is never dropped on the audio thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/sound/SoundBuffer.h"

namespace pb::runtime {

class MixerCore {
 public:
  using Id = std::uint32_t;
  static constexpr int kRate = SoundBuffer::kRate;  // output frames per second
  static constexpr int kOutputChannels = 2;         // output is interleaved stereo

  // A channel that played to its end and left the mixer, with the sound it held.
  struct Finished {
    Id id = 0;
    std::shared_ptr<const SoundBuffer> buffer;
  };
  // Moves the channels that finished since the last call into `out` (appended, oldest first);
  // the sounds they held are released on the calling thread once `out` lets go of them.
  void takeFinished(std::vector<Finished>& out);
  // Whether takeFinished would give anything; cheap enough to ask at every frame.
  bool hasFinished() const { return finishedWaiting_.load(std::memory_order_acquire); }

  // Adds a channel playing `buffer` from `startMs` (clamped to the sound) at `volume` (0 to 1);
  // `loops` extra repetitions after the first play, negative for endless.
  void start(Id id, std::shared_ptr<const SoundBuffer> buffer, double startMs, float volume, int loops);
  // Each returns false when the channel is not (or no longer) in the mixer.
  bool stop(Id id);
  bool setVolume(Id id, float volume);
  bool pause(Id id);
  bool resume(Id id);
  // Play position in ms from the start of the sound (within the current repetition).
  std::optional<double> positionMs(Id id) const;
  std::optional<float> volume(Id id) const;
  bool isPaused(Id id) const;
  bool contains(Id id) const;
  std::size_t channelCount() const;

  // Removes every channel; returns their ids.
  std::vector<Id> stopAll();
  // Holds every channel where it is, on top of its own pause mark; resumeAll releases the hold.
  void pauseAll();
  void resumeAll();

  // Writes `frames` frames of interleaved stereo to `out` (overwriting it), advancing every
  // playing channel; clipped to -1..1. Volume changes ramp over the block to avoid clicks.
  void mix(float* out, int frames);

 private:
  struct Channel {
    Id id = 0;
    std::shared_ptr<const SoundBuffer> buffer;
    std::int64_t cursor = 0;  // next frame to play
    float volume = 1;         // asked for
    float applied = 1;        // reached at the end of the last block
    int loopsLeft = 0;
    bool paused = false;
    bool held = false;  // by pauseAll
  };

  Channel* find(Id id);
  const Channel* find(Id id) const;
  static bool mixChannel(Channel& ch, float* out, int frames);

  mutable std::mutex mutex_;
  std::vector<Channel> channels_;
  // Room for every channel in the mixer is reserved by start(), so mix() never grows it.
  std::vector<Finished> finished_;
  std::atomic<bool> finishedWaiting_{false};
};

}  // namespace pb::runtime
