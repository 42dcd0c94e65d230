// The application's one sound service: the looping background music with its fade-in on every
// loop, a silent keep-alive loop, short effects, and three file channels for narration and
// scene sounds, each with a completion function. A global pause keeps every position so a
// paused story or a backgrounded application continues where it was. While the narrator speaks
// (channel 1 at a volume above 0), scene sounds (channels 2 and 3) and effects are ducked under
// the voice and come back once the line is over; the music is mixed low enough already.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/SoundMixer.h"

namespace pb::engine {
class Juggler;
}

namespace pb {

class Main;

class Audio {
 public:
  explicit Audio(Main* m);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  Main* m;

  // Starts the track content/music/<fileName>.mp3 looping (each loop fading in over 3 s), or
  // with `isPlay` false fades the playing track out over `timeToMute` seconds.
  void music(bool isPlay, const std::string& fileName = "", double timeToMute = 1);
  // Plays a preloaded effect (name without extension) over whatever else sounds.
  void sfx(const std::string& fileName);
  // Plays content/sounds/<fileName>.mp3 on a file channel, replacing what it played once the
  // new file has loaded. False when the settings refuse (channels 2 and 3 follow `isSound`).
  bool file1(const std::string& fileName, double volume = 1, std::function<void()> functionAfterFinish = {});
  // The same on channel 1 for a sound file outside the content (a parent's recorded line).
  bool file1At(const std::string& path, double volume = 1, std::function<void()> functionAfterFinish = {});
  bool file2(const std::string& fileName, double volume = 1, std::function<void()> functionAfterFinish = {});
  bool file3(const std::string& fileName, double volume = 1, std::function<void()> functionAfterFinish = {});
  // Silences a file channel at once or over `timeToMute` seconds; its completion is not called.
  void stopFile1(double timeToMute = 0);
  void stopFile2(double timeToMute = 0);
  void stopFile3(double timeToMute = 0);
  void stopAll();
  // Lets go of the decoded music and files that nothing will play again (after a story was
  // left): a channel still fading out keeps its sound until it ends, then the memory is free.
  void releaseStopped();
  void pauseAll();
  void resumeAll();

  // Where file channel `k` is in its sound, ms: live while it plays, the kept position while it
  // is paused, -1 when it has nothing (loading, finished, stopped).
  double filePositionMs(int k) const;
  // Plays [fromMs, toMs) of the sound file channel `k` holds, at that channel's volume, on a
  // channel of its own, also while everything is paused: the held line keeps its position.
  // `done` runs when the span has sounded (not when it is cut short). False when channel `k`
  // holds no sound.
  bool playSpan(int k, double fromMs, double toMs, std::function<void()> done = {});
  // Cuts a span short; also done by every stop, pause and resume.
  void stopSpan();
  bool isSpanPlaying() const { return span_.channel != 0; }

  // State, for the views and for tests. `k` is the file channel 1 to 3.
  const std::string& musicName() const { return music_->name; }
  bool isMusicPlaying() const { return music_->playing; }
  bool isMusicPaused() const { return music_->paused; }
  double musicVolume() const { return music_->volume; }
  runtime::ChannelHandle musicChannel() const { return music_->channel; }
  bool isFilePlaying(int k) const { return file(k).playing; }
  bool isFilePaused(int k) const { return file(k).paused; }
  bool isFileLoading(int k) const { return file(k).loading != 0; }
  double fileVolume(int k) const { return file(k).volume; }
  runtime::ChannelHandle fileChannel(int k) const { return file(k).channel; }
  runtime::ChannelHandle silenceChannel() const { return silence_.channel; }
  // What the scene sounds and effects are multiplied by now: 1, or less under the voice.
  double sceneGain() const;
  bool isDucked() const { return ducked_; }

 private:
  struct MusicState {
    std::string name;
    runtime::SoundHandle sound = 0;    // the last track that loaded; the channel plays it
    std::string soundName;             // the track `sound` holds
    runtime::SoundHandle loading = 0;  // the current track while it decodes
    runtime::ChannelHandle channel = 0;
    double volume = 0;  // tweened; applied to the channel at every step
    double keptMs = 0;
    bool playing = false;
    bool paused = false;
    bool keptChannel = false;  // the pause stopped a channel, so the resume continues it
    // The track finished loading while the music was paused: resuming starts it from the top.
    bool freshOnResume = false;
  };
  struct FileChannel {
    int k = 0;
    std::string tag;                   // "file1" ... in the event log
    runtime::SoundHandle sound = 0;    // what the channel plays (or holds while paused)
    runtime::SoundHandle loading = 0;  // the file asked for last, while it decodes
    runtime::ChannelHandle channel = 0;
    double volume = 0;  // tweened by a stop's fade; applied to the channel at every step
    double askedVolume = 1;
    double keptMs = 0;
    bool playing = false;
    bool paused = false;
    bool fadingOut = false;  // a timed stop runs
    // A pause came while `loading` was still decoding: it must not start before the resume.
    bool holdLoad = false;
    std::function<void()> onFinish;       // for the sound now playing
    std::function<void()> pendingFinish;  // for the file still loading
  };
  struct Silence {
    runtime::SoundHandle sound = 0;
    runtime::SoundHandle loading = 0;
    runtime::ChannelHandle channel = 0;
  };

  FileChannel& file(int k) { return *files_[static_cast<std::size_t>(k - 1)]; }
  const FileChannel& file(int k) const { return *files_[static_cast<std::size_t>(k - 1)]; }
  bool setting(const std::string& key) const;
  std::string path(const std::string& folder, const std::string& name, const std::string& ext = ".mp3") const;
  // Wraps a mixer callback so it does nothing once this service is gone.
  template <class F>
  auto guarded(F fn);

  void preloadEffects();
  void startSilence();
  void stopSilence();
  void playSilence();

  // Starts the track from its beginning with the fade-in (each start and each loop).
  void playMusic();
  void armMusicLoop();
  void fadeMusic(double to, double seconds, bool stopAtEnd);
  void onMusicLoaded(runtime::SoundHandle sound, bool ok);

  bool playFile(int k, const std::string& fileName, double volume, std::function<void()> fn);
  // `fileName` names the file in the trace log.
  bool playFileAt(int k, const std::string& filePath, const std::string& fileName, double volume,
                  std::function<void()> fn);
  void stopFile(int k, double timeToMute);
  void onFileLoaded(FileChannel& ch, runtime::SoundHandle sound, bool ok);
  void startFileChannel(FileChannel& ch, double startMs);
  void onFileComplete(FileChannel& ch, runtime::ChannelHandle channel);
  void endFile(FileChannel& ch);
  void cancelFileLoad(FileChannel& ch);

  struct Span {
    runtime::ChannelHandle channel = 0;
    std::function<void()> done;
  };
  void endSpan(bool finished);

  // The ducking of scene sounds and effects under the narrator.
  struct Duck {
    double db = 0;  // tweened, 0 (full) down to the ducked level
  };
  bool voiceSounds() const;
  // Ramps the scene sounds down or back up when the narrator started or stopped speaking.
  void updateDuck();
  void applyDuck();
  float outputVolume(const FileChannel& ch) const;

  Span span_;
  runtime::SoundMixer* mixer_ = nullptr;
  engine::Juggler* free_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::shared_ptr<MusicState> music_ = std::make_shared<MusicState>();
  std::array<std::shared_ptr<FileChannel>, 3> files_;
  Silence silence_;
  std::map<std::string, runtime::SoundHandle> sfx_;
  std::vector<runtime::ChannelHandle> sfxPlaying_;  // effects that may still sound
  std::shared_ptr<Duck> duck_ = std::make_shared<Duck>();
  bool ducked_ = false;
};

}  // namespace pb
