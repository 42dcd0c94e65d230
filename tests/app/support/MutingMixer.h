// A sound mixer in front of another that silences the channels of chosen tags in the output
// while every caller still sees the volumes it set: the application behaves exactly as in an
// unmuted run, so two runs of the same story on the virtual clock differ only by those
// channels' samples, and their difference is what those channels added to the mix.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "runtime/sound/SoundMixer.h"

namespace pb::test {

class MutingMixer : public runtime::SoundMixer {
 public:
  MutingMixer(runtime::SoundMixer& inner, std::set<std::string> mutedTags)
      : inner_(inner), mutedTags_(std::move(mutedTags)) {}

  runtime::SoundHandle load(const std::string& path, LoadCallback done) override {
    return inner_.load(path, std::move(done));
  }
  void release(runtime::SoundHandle sound) override { inner_.release(sound); }
  double durationMs(runtime::SoundHandle sound) const override { return inner_.durationMs(sound); }
  runtime::ChannelHandle play(runtime::SoundHandle sound, double startMs, float volume, int loops,
                              const std::string& tag) override {
    const bool muted = mutedTags_.count(tag) > 0;
    runtime::ChannelHandle ch = inner_.play(sound, startMs, muted ? 0.0f : volume, loops, tag);
    if (ch && muted) asked_[ch] = volume;
    return ch;
  }
  void setOnComplete(runtime::ChannelHandle channel, std::function<void()> done) override {
    inner_.setOnComplete(channel, std::move(done));
  }
  void setVolume(runtime::ChannelHandle channel, float volume) override {
    auto it = asked_.find(channel);
    if (it == asked_.end()) return inner_.setVolume(channel, volume);
    it->second = volume;
  }
  float volume(runtime::ChannelHandle channel) const override {
    auto it = asked_.find(channel);
    if (it == asked_.end() || !inner_.isPlaying(channel)) return inner_.volume(channel);
    return it->second;
  }
  double positionMs(runtime::ChannelHandle channel) const override { return inner_.positionMs(channel); }
  bool isPlaying(runtime::ChannelHandle channel) const override { return inner_.isPlaying(channel); }
  void stop(runtime::ChannelHandle channel) override {
    asked_.erase(channel);
    inner_.stop(channel);
  }
  void pause(runtime::ChannelHandle channel) override { inner_.pause(channel); }
  void resume(runtime::ChannelHandle channel) override { inner_.resume(channel); }
  void stopAll() override {
    asked_.clear();
    inner_.stopAll();
  }
  void pauseAll() override { inner_.pauseAll(); }
  void resumeAll() override { inner_.resumeAll(); }
  int pendingLoads() const override { return inner_.pendingLoads(); }
  bool waitForLoads(int timeoutMs) override { return inner_.waitForLoads(timeoutMs); }

 private:
  runtime::SoundMixer& inner_;
  std::set<std::string> mutedTags_;
  std::unordered_map<runtime::ChannelHandle, float> asked_;
};

}  // namespace pb::test
