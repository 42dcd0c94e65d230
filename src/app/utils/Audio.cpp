// The sound service over the runtime's mixer. Every mixer callback is guarded by a liveness
// token and checks that it still concerns the channel's current sound, because loads and
// completions arrive later, on the main thread, after the caller may have moved on.
#include "app/utils/Audio.h"

#include "app/CONST.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {
constexpr double kMusicFadeIn = 3;  // seconds, at the start of every loop
}  // namespace

template <class F>
auto Audio::guarded(F fn) {
  return [alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](auto&&... args) {
    if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}

Audio::Audio(Main* main) : m(main) {
  if (m) {
    mixer_ = m->rt().mixer;
    free_ = m->rt().freeJuggler;
  }
  for (int k = 1; k <= 3; ++k) {
    auto ch = std::make_shared<FileChannel>();
    ch->k = k;
    ch->tag = "file" + std::to_string(k);
    files_[static_cast<std::size_t>(k - 1)] = std::move(ch);
  }
  if (!mixer_) {
    MK::traceCS(m->log(), this, MK::getFunctionName(), "no sound mixer: the application stays silent");
    return;
  }
  preloadEffects();
  startSilence();
}

Audio::~Audio() {
  if (free_) {
    free_->removeTweens(music_);
    free_->removeTweens(duck_);
    for (auto& ch : files_) free_->removeTweens(ch);
  }
  if (!mixer_) return;
  // The mixer outlives the application; leave nothing of ours sounding or decoding in it.
  stopSilence();
  if (silence_.sound) mixer_->release(silence_.sound);
  if (music_->channel) mixer_->stop(music_->channel);
  if (music_->sound) mixer_->release(music_->sound);
  if (music_->loading) mixer_->release(music_->loading);
  for (auto& ch : files_) {
    if (ch->channel) mixer_->stop(ch->channel);
    if (ch->sound) mixer_->release(ch->sound);
    if (ch->loading) mixer_->release(ch->loading);
  }
  for (auto& [name, sound] : sfx_) mixer_->release(sound);
}

bool Audio::setting(const std::string& key) const {
  return !m || !m->so || m->so->readBool(key, true);
}

std::string Audio::path(const std::string& folder, const std::string& name, const std::string& ext) const {
  return (m ? m->rt().contentDir : std::string()) + folder + name + ext;
}

// --- Effects and the silence loop ------------------------------------------------------------

void Audio::preloadEffects() {
  for (const std::string& name : CONST::getFilesSFX()) {
    mixer_->load(path("sfx/", name, ""),
                 guarded([this, name](runtime::SoundHandle sound, bool ok, const std::string& error) {
                   if (!ok) {
                     MK::traceCS(m->log(), this, MK::getFunctionName(), name, error);
                     return;
                   }
                   // A silent first play gets the sound's first real use off to an instant start.
                   mixer_->play(sound, 0, 0, 0, "sfx");
                   sfx_[name] = sound;
                 }));
  }
}

void Audio::sfx(const std::string& fileName) {
  if (!mixer_ || !setting("isSFX")) return;
  auto it = sfx_.find(fileName + ".mp3");
  if (it == sfx_.end()) it = sfx_.find(fileName + ".wav");
  if (it == sfx_.end()) return;
  std::erase_if(sfxPlaying_, [this](runtime::ChannelHandle c) { return !mixer_->isPlaying(c); });
  runtime::ChannelHandle channel = mixer_->play(it->second, 0, static_cast<float>(sceneGain()), 0, "sfx");
  if (channel) sfxPlaying_.push_back(channel);
}

void Audio::startSilence() {
  stopSilence();
  if (silence_.sound) {
    mixer_->release(silence_.sound);
    silence_.sound = 0;
  }
  silence_.loading =
      mixer_->load(path("music/", "silence"),
                   guarded([this](runtime::SoundHandle sound, bool ok, const std::string& error) {
                     if (sound != silence_.loading) return;
                     silence_.loading = 0;
                     if (!ok) {
                       MK::traceCS(m->log(), this, MK::getFunctionName(), "silence", error);
                       return;
                     }
                     silence_.sound = sound;
                     playSilence();
                   }));
}

void Audio::playSilence() {
  runtime::ChannelHandle channel = mixer_->play(silence_.sound, 0, 0, 0, "silence");
  silence_.channel = channel;
  if (!channel) return;
  // A new channel per round, so the loop never depends on the mixer's own repeat count.
  mixer_->setOnComplete(channel, guarded([this, channel] {
                          if (silence_.channel == channel) playSilence();
                        }));
}

void Audio::stopSilence() {
  if (!mixer_) return;
  if (silence_.channel) mixer_->stop(silence_.channel);
  silence_.channel = 0;
  // A silence file still decoding would start the loop during a pause.
  if (silence_.loading) mixer_->release(silence_.loading);
  silence_.loading = 0;
}

// --- Music -----------------------------------------------------------------------------------

void Audio::music(bool isPlay, const std::string& fileName, double timeToMute) {
  if (!mixer_) return;
  MusicState& mu = *music_;
  if (isPlay && !setting("isMusic")) return;
  if (isPlay && mu.playing && fileName == mu.name) return;
  if (!isPlay && !mu.playing) return;

  if (!isPlay) {
    mu.playing = false;
    mu.paused = false;
    mu.freshOnResume = false;
    if (mu.channel) mixer_->setOnComplete(mu.channel, nullptr);
    if (free_) free_->removeTweens(music_);
    if (timeToMute > 0 && free_) {
      fadeMusic(0, timeToMute, true);
    } else {
      if (mu.channel) mixer_->stop(mu.channel);
      mu.channel = 0;
    }
    return;
  }

  mu.playing = true;
  if (fileName != mu.name) {
    mu.name = fileName;
    // The track playing now goes on until the new one has loaded; a track that was still
    // loading for an older start is dropped.
    if (mu.loading) mixer_->release(mu.loading);
    mu.loading = mixer_->load(path("music/", fileName),
                              guarded([this](runtime::SoundHandle sound, bool ok, const std::string& error) {
                                if (!ok && sound == music_->loading) {
                                  MK::traceCS(m->log(), this, MK::getFunctionName(), music_->name, error);
                                }
                                onMusicLoaded(sound, ok);
                              }));
    return;
  }
  // The same track: it starts when its load lands, or now when it is already here. A track that
  // failed to load leaves nothing to play.
  if (!mu.loading && mu.sound && mu.soundName == mu.name) playMusic();
}

void Audio::onMusicLoaded(runtime::SoundHandle sound, bool ok) {
  MusicState& mu = *music_;
  if (sound != mu.loading) return;
  mu.loading = 0;
  if (!ok) return;
  // The channel may still be playing the old sound; the mixer keeps it going after release.
  if (mu.sound) mixer_->release(mu.sound);
  mu.sound = sound;
  mu.soundName = mu.name;
  if (!mu.playing) return;
  if (mu.paused) {
    mu.freshOnResume = true;
    return;
  }
  playMusic();
}

void Audio::playMusic() {
  MusicState& mu = *music_;
  if (mu.channel) mixer_->stop(mu.channel);
  mu.volume = 0;
  if (free_) free_->removeTweens(music_);
  mu.channel = mixer_->play(mu.sound, 0, 0, 0, "music");
  armMusicLoop();
  fadeMusic(1, kMusicFadeIn, false);
}

void Audio::armMusicLoop() {
  runtime::ChannelHandle channel = music_->channel;
  if (!channel) return;
  // Looping by hand rather than by the mixer's repeat count, so that every round fades in.
  mixer_->setOnComplete(channel, guarded([this, channel] {
                          MusicState& mu = *music_;
                          if (mu.channel != channel) return;
                          mu.channel = 0;
                          if (mu.playing && !mu.paused) playMusic();
                        }));
}

void Audio::fadeMusic(double to, double seconds, bool stopAtEnd) {
  auto apply = [this] {
    if (music_->channel) mixer_->setVolume(music_->channel, static_cast<float>(music_->volume));
  };
  auto finish = [this, stopAtEnd] {
    if (!stopAtEnd) return;
    if (music_->channel) mixer_->stop(music_->channel);
    music_->channel = 0;
  };
  if (!free_) {
    music_->volume = to;
    apply();
    finish();
    return;
  }
  free_
      ->tween(music_, seconds, {{engine::props::field(music_, &MusicState::volume), to}},
              engine::Ease::EaseOut)
      ->setOnUpdate(apply)
      .setOnComplete(finish);
}

// --- File channels ---------------------------------------------------------------------------

bool Audio::file1(const std::string& fileName, double volume, std::function<void()> functionAfterFinish) {
  return playFile(1, fileName, volume, std::move(functionAfterFinish));
}
bool Audio::file1At(const std::string& path, double volume, std::function<void()> functionAfterFinish) {
  return playFileAt(1, path, path, volume, std::move(functionAfterFinish));
}
bool Audio::file2(const std::string& fileName, double volume, std::function<void()> functionAfterFinish) {
  return playFile(2, fileName, volume, std::move(functionAfterFinish));
}
bool Audio::file3(const std::string& fileName, double volume, std::function<void()> functionAfterFinish) {
  return playFile(3, fileName, volume, std::move(functionAfterFinish));
}
void Audio::stopFile1(double timeToMute) {
  stopFile(1, timeToMute);
}
void Audio::stopFile2(double timeToMute) {
  stopFile(2, timeToMute);
}
void Audio::stopFile3(double timeToMute) {
  stopFile(3, timeToMute);
}

bool Audio::playFile(int k, const std::string& fileName, double volume, std::function<void()> fn) {
  return playFileAt(k, path("sounds/", fileName), fileName, volume, std::move(fn));
}

bool Audio::playFileAt(int k, const std::string& filePath, const std::string& fileName, double volume,
                       std::function<void()> fn) {
  // Narration (channel 1) is never gated here: the story plays it silent instead, so that its
  // completion still moves the story on.
  if (k != 1 && !setting("isSound")) return false;
  if (!mixer_) return false;
  FileChannel& ch = file(k);
  // The sound still playing keeps going until the new one is here, but it must no longer call
  // anything: only the newest caller's function may run.
  ch.onFinish = nullptr;
  cancelFileLoad(ch);
  ch.pendingFinish = std::move(fn);
  if (free_) free_->removeTweens(files_[static_cast<std::size_t>(k - 1)]);
  ch.askedVolume = volume;
  ch.loading = mixer_->load(
      filePath, guarded([this, &ch, fileName](runtime::SoundHandle sound, bool ok, const std::string& error) {
        if (!ok && sound == ch.loading) {
          MK::traceCS(m->log(), this, MK::getFunctionName(), ch.tag, fileName, error);
        }
        onFileLoaded(ch, sound, ok);
      }));
  ch.fadingOut = false;
  updateDuck();
  return true;
}

void Audio::onFileLoaded(FileChannel& ch, runtime::SoundHandle sound, bool ok) {
  if (sound != ch.loading) return;
  ch.loading = 0;
  bool held = ch.holdLoad;
  ch.holdLoad = false;
  if (!ok) {
    ch.pendingFinish = nullptr;
    updateDuck();
    return;
  }
  if (ch.channel) mixer_->stop(ch.channel);
  ch.channel = 0;
  if (ch.sound) mixer_->release(ch.sound);
  ch.sound = sound;
  ch.volume = ch.askedVolume;
  ch.fadingOut = false;
  ch.onFinish = std::move(ch.pendingFinish);
  ch.pendingFinish = nullptr;
  ch.playing = true;
  // The new sound replaces whatever the pause kept; loaded during a pause, it waits for the
  // resume and starts from its beginning then.
  ch.keptMs = 0;
  ch.paused = held;
  if (!held) startFileChannel(ch, 0);
}

void Audio::startFileChannel(FileChannel& ch, double startMs) {
  runtime::ChannelHandle channel = mixer_->play(ch.sound, startMs, outputVolume(ch), 0, ch.tag);
  ch.channel = channel;
  if (!channel) {
    ch.playing = false;
    updateDuck();
    return;
  }
  mixer_->setOnComplete(channel, guarded([this, &ch, channel] { onFileComplete(ch, channel); }));
}

void Audio::onFileComplete(FileChannel& ch, runtime::ChannelHandle channel) {
  if (ch.channel != channel) return;
  ch.channel = 0;
  ch.playing = false;
  updateDuck();
  std::function<void()> fn = std::move(ch.onFinish);
  ch.onFinish = nullptr;
  if (fn) fn();
}

void Audio::stopFile(int k, double timeToMute) {
  if (!mixer_) return;
  stopSpan();
  FileChannel& ch = file(k);
  const auto& target = files_[static_cast<std::size_t>(k - 1)];
  // A file still loading is dropped too: once its story has been left, its completion function
  // must never run.
  cancelFileLoad(ch);
  ch.onFinish = nullptr;
  ch.paused = false;
  if (free_) free_->removeTweens(target);
  if (timeToMute <= 0 || !free_) {
    endFile(ch);
    return;
  }
  // The voice on its way out no longer holds the scene sounds down.
  ch.fadingOut = ch.playing;
  updateDuck();
  free_->tween(target, timeToMute, {{engine::props::field(target, &FileChannel::volume), 0.0}})
      ->setOnUpdate([this, &ch] {
        if (ch.channel) mixer_->setVolume(ch.channel, outputVolume(ch));
      })
      .setOnComplete([this, &ch] { endFile(ch); });
}

void Audio::endFile(FileChannel& ch) {
  if (ch.channel) mixer_->stop(ch.channel);
  ch.channel = 0;
  ch.playing = false;
  ch.paused = false;
  ch.fadingOut = false;
  updateDuck();
}

void Audio::cancelFileLoad(FileChannel& ch) {
  if (ch.loading) mixer_->release(ch.loading);
  ch.loading = 0;
  ch.holdLoad = false;
  ch.pendingFinish = nullptr;
}

// --- Everything at once ----------------------------------------------------------------------

void Audio::pauseAll() {
  if (!mixer_) return;
  stopSpan();
  stopSilence();

  MusicState& mu = *music_;
  // Music that is still loading its first track is held as well, or it would start in the
  // background.
  if (mu.playing && !mu.paused && (mu.channel || mu.loading)) {
    mu.keptChannel = mu.channel != 0;
    if (mu.channel) {
      mu.keptMs = mixer_->positionMs(mu.channel);
      mixer_->setOnComplete(mu.channel, nullptr);
      mixer_->stop(mu.channel);
      mu.channel = 0;
    }
    mu.paused = true;
  }

  for (auto& chp : files_) {
    FileChannel& ch = *chp;
    if (ch.loading) ch.holdLoad = true;
    if (ch.playing && ch.channel) {
      ch.keptMs = mixer_->positionMs(ch.channel);
      ch.paused = true;
      mixer_->stop(ch.channel);  // a stopped channel delivers no completion
      ch.channel = 0;
    }
  }

  mixer_->stopAll();
  // Nothing of ours sounds any more; forget the handles so later calls do not reach them.
  mu.channel = 0;
  for (auto& chp : files_) chp->channel = 0;
}

void Audio::resumeAll() {
  if (!mixer_) return;
  stopSpan();
  startSilence();

  MusicState& mu = *music_;
  if (mu.paused) {
    mu.paused = false;
    if (mu.freshOnResume) {
      mu.freshOnResume = false;
      playMusic();
    } else if (mu.keptChannel && mu.sound) {
      mu.channel = mixer_->play(mu.sound, mu.keptMs, static_cast<float>(mu.volume), 0, "music");
      armMusicLoop();
    }
    mu.keptChannel = false;
  }

  for (auto& chp : files_) {
    FileChannel& ch = *chp;
    ch.holdLoad = false;
    if (!ch.paused) continue;
    ch.paused = false;
    startFileChannel(ch, ch.keptMs);
  }
}

void Audio::releaseStopped() {
  if (!mixer_) return;
  MusicState& mu = *music_;
  if (!mu.playing && !mu.loading && mu.sound) {
    mixer_->release(mu.sound);
    mu.sound = 0;
    // The next start of the same track loads it again.
    mu.soundName.clear();
    mu.name.clear();
  }
  for (auto& chp : files_) {
    FileChannel& ch = *chp;
    if (!ch.sound || ch.loading || ch.onFinish || ch.paused) continue;
    mixer_->release(ch.sound);
    ch.sound = 0;
  }
}

void Audio::stopAll() {
  if (!mixer_) return;
  stopSpan();
  stopSilence();
  music(false);
  for (int k = 1; k <= 3; ++k) stopFile(k, 0);
  mixer_->stopAll();
  music_->channel = 0;
}

// --- A span of a held sound --------------------------------------------------------------------

double Audio::filePositionMs(int k) const {
  if (!mixer_) return -1;
  const FileChannel& ch = file(k);
  if (ch.paused && ch.sound) return ch.keptMs;
  if (ch.playing && ch.channel && mixer_->isPlaying(ch.channel)) return mixer_->positionMs(ch.channel);
  return -1;
}

bool Audio::playSpan(int k, double fromMs, double toMs, std::function<void()> done) {
  stopSpan();
  if (!mixer_ || !free_) return false;
  const FileChannel& ch = file(k);
  if (!ch.sound || !(toMs > fromMs)) return false;
  runtime::ChannelHandle channel =
      mixer_->play(ch.sound, std::max(0.0, fromMs),
                   static_cast<float>(ch.askedVolume * (k == 1 ? 1 : sceneGain())), 0, "span");
  if (!channel) return false;
  span_.channel = channel;
  span_.done = std::move(done);
  // The span ends by the clock that never pauses; the sound's own end may come first.
  mixer_->setOnComplete(channel, guarded([this, channel] {
                          if (span_.channel == channel) endSpan(true);
                        }));
  free_->delayedCall(guarded([this, channel] {
                       if (span_.channel == channel) endSpan(true);
                     }),
                     (toMs - std::max(0.0, fromMs)) / 1000.0, {this, "span"});
  return true;
}

void Audio::stopSpan() {
  if (span_.channel) endSpan(false);
}

void Audio::endSpan(bool finished) {
  if (mixer_ && span_.channel) mixer_->stop(span_.channel);
  span_.channel = 0;
  if (free_) free_->removeDelayedCalls({this, "span"});
  std::function<void()> fn = std::move(span_.done);
  span_.done = nullptr;
  if (finished && fn) fn();
}

}  // namespace pb
