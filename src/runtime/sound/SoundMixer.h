// The sound service as the application uses it: sounds decoded from files in the background,
// played on any number of channels with volume, start position, pause and a completion notice.
// Every callback runs on the main thread, from MainThreadQueue::drain().
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pb::runtime {

using SoundHandle = std::uint32_t;    // a loaded (or loading) sound; 0 is none; never reused
using ChannelHandle = std::uint32_t;  // one play of a sound; 0 is none; never reused

class SoundMixer {
 public:
  // Outcome of a load: `ok` false with the reason in `error` when the file is missing or corrupt.
  using LoadCallback = std::function<void(SoundHandle sound, bool ok, const std::string& error)>;

  virtual ~SoundMixer() = default;

  // Starts decoding the file (MP3 or WAV) off the main thread; returns its handle at once. The
  // callback (may be empty) comes once, with success or error. Not playable before that.
  virtual SoundHandle load(const std::string& path, LoadCallback done) = 0;
  // Forgets the sound; a load still running delivers nothing. Channels playing it go on.
  virtual void release(SoundHandle sound) = 0;
  // Length of a loaded sound in ms; 0 while loading or unknown.
  virtual double durationMs(SoundHandle sound) const = 0;

  // Plays a loaded sound from `startMs` (ms, clamped to its length) at `volume` (0 to 1),
  // repeated from the beginning `loops` more times (negative: endless). `tag` names the caller's channel in
  // the event log. Returns 0 when the sound is not loaded.
  virtual ChannelHandle play(SoundHandle sound, double startMs, float volume, int loops = 0,
                             const std::string& tag = "") = 0;
  // Called once on the main thread when the channel has played to its end (not after stop).
  virtual void setOnComplete(ChannelHandle channel, std::function<void()> done) = 0;
  // Channel volume, 0 to 1; ignored for a finished channel.
  virtual void setVolume(ChannelHandle channel, float volume) = 0;
  virtual float volume(ChannelHandle channel) const = 0;
  // Play position in ms from the start of the sound; 0 once the channel has finished.
  virtual double positionMs(ChannelHandle channel) const = 0;
  // True from play until the channel finishes or is stopped (also while paused).
  virtual bool isPlaying(ChannelHandle channel) const = 0;
  // Ends the channel at once; its completion notice is not delivered.
  virtual void stop(ChannelHandle channel) = 0;
  // Holds the channel at its position; resume continues from there.
  virtual void pause(ChannelHandle channel) = 0;
  virtual void resume(ChannelHandle channel) = 0;

  // Stops every channel (no completion notices).
  virtual void stopAll() = 0;
  // Holds every channel; resumeAll continues them, except channels paused on their own.
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;

  // Loads still decoding (their callbacks not yet delivered).
  virtual int pendingLoads() const = 0;
  // Blocks until no decode is running, at most `timeoutMs`; callbacks still need a drain.
  // For deterministic headless runs. True when idle.
  virtual bool waitForLoads(int timeoutMs) = 0;
};

}  // namespace pb::runtime
