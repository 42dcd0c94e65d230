// Everything the two mixers share: background decoding, handles, completion notices and the
// event log. The subclasses only feed the mixing core to an output (SDL device or virtual).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "runtime/core/MainThreadQueue.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/sound/MixerCore.h"
#include "runtime/sound/SoundMixer.h"

namespace pb::runtime {

class EventLog;

class SoundMixerBase : public SoundMixer {
 public:
  SoundMixerBase(EventLog& log, MainThreadQueue& queue);
  ~SoundMixerBase() override;

  SoundHandle load(const std::string& path, LoadCallback done) override;
  void release(SoundHandle sound) override;
  double durationMs(SoundHandle sound) const override;
  ChannelHandle play(SoundHandle sound, double startMs, float volume, int loops = 0,
                     const std::string& tag = "") override;
  void setOnComplete(ChannelHandle channel, std::function<void()> done) override;
  void setVolume(ChannelHandle channel, float volume) override;
  float volume(ChannelHandle channel) const override;
  double positionMs(ChannelHandle channel) const override;
  bool isPlaying(ChannelHandle channel) const override;
  void stop(ChannelHandle channel) override;
  void pause(ChannelHandle channel) override;
  void resume(ChannelHandle channel) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  int pendingLoads() const override;
  bool waitForLoads(int timeoutMs) override;

  // The mixing core, for tests and benchmarks.
  MixerCore& core() { return core_; }

 protected:
  // Subclasses must stop feeding the core (close the device) before this base is destroyed.
  MixerCore core_;
  EventLog& log_;

 private:
  struct Sound {
    std::string path;
    std::shared_ptr<const SoundBuffer> buffer;  // null while loading
    LoadCallback done;
  };
  struct Channel {
    std::string path;
    std::string tag;
    std::function<void()> onComplete;
  };

  void finishLoad(SoundHandle handle, std::shared_ptr<const SoundBuffer> buffer, const std::string& error);
  // Hands on the channels that played to their end; returns how many there were.
  std::size_t deliverFinished();
  void logSound(const char* op, const Channel& ch, float volume, double startMs) const;

  MainThreadQueue& queue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted closures check it
  std::map<SoundHandle, Sound> sounds_;
  std::map<ChannelHandle, Channel> channels_;
  SoundHandle nextSound_ = 1;
  ChannelHandle nextChannel_ = 1;
  int pending_ = 0;
  int poll_ = 0;  // the queue's key of deliverFinished
  std::unique_ptr<WorkerPool> decoder_;
};

}  // namespace pb::runtime
