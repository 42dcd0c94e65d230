// Shared sound-mixer behaviour: loading, channel bookkeeping, completion delivery, logging.
#include "runtime/sound/SoundMixerBase.h"

#include "runtime/core/EventLog.h"
#include "runtime/sound/AudioDecoder.h"

namespace pb::runtime {

// Decodes files on a worker, keeps the maps of sounds and channels, and leaves the playing itself
// to core_. load() submits a job whose result comes back through the main-thread queue to
// finishLoad(), which makes the sound playable; play() then hands its buffer to the core under a
// new channel number. Ended channels are collected from the core by deliverFinished(), which runs
// their callbacks. The maps and counters have no lock, so they must be touched on the main thread
// only.
SoundMixerBase::SoundMixerBase(EventLog& log, MainThreadQueue& queue)
    : log_(log), queue_(queue), decoder_(std::make_unique<WorkerPool>(log, 1)) {
  // The audio thread only leaves finished channels in the core; they are collected here, on the
  // main thread, where their sounds may be freed.
  poll_ = queue_.addPoll([this] { return deliverFinished(); });
}

SoundMixerBase::~SoundMixerBase() {
  decoder_.reset();  // joins the decoder before the state its jobs report to goes away
  queue_.removePoll(poll_);
}

SoundHandle SoundMixerBase::load(const std::string& path, LoadCallback done) {
  SoundHandle handle = nextSound_++;
  sounds_[handle] = Sound{path, nullptr, std::move(done)};
  ++pending_;
  // A posted result can outlive the mixer in the queue, so it carries a weak reference and does
  // nothing once alive_ is gone.
  std::weak_ptr<int> alive = alive_;
  // A decode that throws (no memory for the samples, among others) fails only this sound.
  auto onFailure = [this, alive, handle](const std::string& what) {
    queue_.post([this, alive, handle, what] {
      if (!alive.expired()) finishLoad(handle, nullptr, "decoding failed: " + what);
    });
  };
  decoder_->submit(
      [this, alive, handle, path] {
        DecodedSound decoded = AudioDecoder::decode(path);
        queue_.post([this, alive, handle, decoded = std::move(decoded)] {
          if (!alive.expired()) finishLoad(handle, decoded.buffer, decoded.error);
        });
      },
      onFailure);
  return handle;
}

void SoundMixerBase::finishLoad(SoundHandle handle, std::shared_ptr<const SoundBuffer> buffer,
                                const std::string& error) {
  // Counted down before the lookup, so a sound released while loading leaves the count as well.
  --pending_;
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return;  // released while loading
  // Moved out first, since the erase below would destroy it, and so that the callback may release
  // this very sound while it runs.
  LoadCallback done = std::move(it->second.done);
  if (buffer) {
    it->second.buffer = std::move(buffer);
  } else {
    log_.trace("SoundMixer: cannot load " + it->second.path + ": " + error);
    sounds_.erase(it);
  }
  if (done) done(handle, error.empty(), error);
}

void SoundMixerBase::release(SoundHandle sound) {
  sounds_.erase(sound);
}

double SoundMixerBase::durationMs(SoundHandle sound) const {
  auto it = sounds_.find(sound);
  return it != sounds_.end() && it->second.buffer ? it->second.buffer->durationMs() : 0.0;
}

ChannelHandle SoundMixerBase::play(SoundHandle sound, double startMs, float volume, int loops,
                                   const std::string& tag) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end() || !it->second.buffer) return 0;
  ChannelHandle id = nextChannel_++;
  Channel& ch = channels_[id];
  ch.path = it->second.path;
  ch.tag = tag;
  core_.start(id, it->second.buffer, startMs, volume, loops);
  logSound("play", ch, volume, startMs);
  return id;
}

// Set right after play(), the callback is in time even for a very short sound, because
// deliverFinished() runs on the same thread and cannot come between.
void SoundMixerBase::setOnComplete(ChannelHandle channel, std::function<void()> done) {
  auto it = channels_.find(channel);
  if (it != channels_.end()) it->second.onComplete = std::move(done);
}

void SoundMixerBase::setVolume(ChannelHandle channel, float volume) {
  core_.setVolume(channel, volume);
}

float SoundMixerBase::volume(ChannelHandle channel) const {
  return core_.volume(channel).value_or(0.0f);
}

double SoundMixerBase::positionMs(ChannelHandle channel) const {
  return core_.positionMs(channel).value_or(0.0);
}

bool SoundMixerBase::isPlaying(ChannelHandle channel) const {
  return core_.contains(channel);
}

void SoundMixerBase::stop(ChannelHandle channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  float v = core_.volume(channel).value_or(0.0f);
  bool wasPlaying = core_.stop(channel);
  // A channel that ended just now has a notice on its way; dropping the entry cancels it.
  if (wasPlaying) logSound("stop", it->second, v, -1);
  channels_.erase(it);
}

void SoundMixerBase::pause(ChannelHandle channel) {
  core_.pause(channel);
}

void SoundMixerBase::resume(ChannelHandle channel) {
  core_.resume(channel);
}

void SoundMixerBase::stopAll() {
  for (auto& [id, ch] : channels_) {
    // A channel the core gives no volume for is dropped without a stop event.
    if (auto v = core_.volume(id)) logSound("stop", ch, *v, -1);
  }
  core_.stopAll();
  channels_.clear();
}

void SoundMixerBase::pauseAll() {
  core_.pauseAll();
}

void SoundMixerBase::resumeAll() {
  core_.resumeAll();
}

// Can stay above 0 after waitForLoads() returns true, until the queue has run the posted results.
int SoundMixerBase::pendingLoads() const {
  return pending_;
}

bool SoundMixerBase::waitForLoads(int timeoutMs) {
  return decoder_->waitIdle(timeoutMs);
}

std::size_t SoundMixerBase::deliverFinished() {
  if (!core_.hasFinished()) return 0;
  std::vector<MixerCore::Finished> finished;
  core_.takeFinished(finished);
  for (const auto& f : finished) {
    auto it = channels_.find(f.id);
    if (it == channels_.end()) continue;  // stopped after it ended
    // Taken out, and the entry erased, before the call: the callback may play or stop channels,
    // which changes channels_, so no iterator is held across it. If it stops another channel of
    // this batch, that one's lookup fails and its notice is skipped.
    std::function<void()> done = std::move(it->second.onComplete);
    channels_.erase(it);
    if (done) done();
  }
  return finished.size();
}

void SoundMixerBase::logSound(const char* op, const Channel& ch, float volume, double startMs) const {
  nlohmann::json fields = {{"op", op}, {"file", ch.path}, {"volume", volume}};
  if (!ch.tag.empty()) fields["channel"] = ch.tag;
  // Left out for a play from the beginning and for stops, which pass -1; a play from 1500 ms logs
  // 1500.
  if (startMs > 0) fields["startMs"] = startMs;
  log_.write("sound", std::move(fields));
}

}  // namespace pb::runtime
