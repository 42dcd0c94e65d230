// The sound mixers: completion after the sound's length in virtual time, positions across
// pauses, loops, start offsets, volume, decoding of both formats and rates, and bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "runtime/core/EventLog.h"
#include "runtime/sound/HeadlessSoundMixer.h"
#include "runtime/sound/SdlSoundMixer.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"
#include "runtime/support/TestAudio.h"

namespace pb::runtime {
namespace {

using test::TempDir;
using test::Tone;

// The mixer under test has no clock of its own here: sound moves on only when a test calls
// advance, and completion and load callbacks reach the test when it drains the queue. Tests can
// therefore stop time at a chosen point, or let time pass without delivering anything.
class HeadlessMixerTest : public ::testing::Test {
 protected:
  // Writes a tone and loads it, waiting for the decode; 0 on failure.
  SoundHandle loadTone(const std::string& name, const Tone& tone) {
    std::string path = dir.file(name);
    // The extension picks the encoder, so a test chooses the format by the file name alone.
    bool written = name.ends_with(".mp3") ? test::writeMp3(path, tone) : test::writeWav(path, tone);
    EXPECT_TRUE(written) << path;
    return loadFile(path);
  }
  SoundHandle loadFile(const std::string& path) {
    bool ok = false;
    // The callback writes to a local through a reference, so the wait and the drain both have to
    // come before the return.
    SoundHandle h = mixer.load(path, [&](SoundHandle, bool success, const std::string&) { ok = success; });
    EXPECT_TRUE(mixer.waitForLoads(20000));
    queue.drain();
    return ok ? h : 0;
  }
  // Advances virtual time in frame-sized steps, delivering completions as the main loop would.
  void run(double seconds) {
    // Rounding keeps a product that lands just under a whole number from losing a step: 3.95 s
    // gives 237 steps.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      mixer.advance(1.0 / 60);
      queue.drain();
    }
  }

  TempDir dir;
  test::LogCapture capture;
  MainThreadQueue queue;
  // Declared last because it is built from the log and the queue, and so is destroyed before them.
  HeadlessSoundMixer mixer{capture.log(), queue};
};

TEST_F(HeadlessMixerTest, FourSecondSoundCompletesOnceAfterFourVirtualSeconds) {
  SoundHandle s = loadTone("four.wav", {.seconds = 4.0});
  ASSERT_NE(s, 0u);
  EXPECT_NEAR(mixer.durationMs(s), 4000, 1);
  ChannelHandle ch = mixer.play(s, 0, 1);
  int completions = 0;
  bool onMain = false;
  mixer.setOnComplete(ch, [&] {
    ++completions;
    onMain = queue.onMainThread();
  });
  // Stops 50 ms short of the end; the 6 steps after it carry the channel to 4.05 s, just past it.
  run(3.95);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(mixer.isPlaying(ch));
  EXPECT_NEAR(mixer.positionMs(ch), 3950, 10);
  run(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(onMain);
  EXPECT_FALSE(mixer.isPlaying(ch));
  // Time well past the end shows that the notice is not repeated.
  run(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(HeadlessMixerTest, PositionHoldsDuringPauseAndContinuesAfterResume) {
  // Long enough that neither channel ends during the test: the one started at 500 ms gets 4 s of
  // unpaused time and stops at 4500 ms.
  SoundHandle s = loadTone("tone.wav", {.seconds = 5.0});
  ASSERT_NE(s, 0u);
  ChannelHandle own = mixer.play(s, 0, 1);
  ChannelHandle other = mixer.play(s, 500, 1);
  run(1.0);
  EXPECT_NEAR(mixer.positionMs(own), 1000, 10);
  mixer.pause(own);
  run(2.0);
  EXPECT_NEAR(mixer.positionMs(own), 1000, 10);
  // 500 + 1000 + 2000 ms: pausing one channel leaves another on the same sound running.
  EXPECT_NEAR(mixer.positionMs(other), 3500, 10);
  // pauseAll holds both; resumeAll frees only the one not paused on its own.
  mixer.pauseAll();
  run(0.5);
  EXPECT_NEAR(mixer.positionMs(other), 3500, 10);
  mixer.resumeAll();
  run(0.5);
  EXPECT_NEAR(mixer.positionMs(own), 1000, 10);
  EXPECT_NEAR(mixer.positionMs(other), 4000, 10);
  mixer.resume(own);
  run(0.5);
  EXPECT_NEAR(mixer.positionMs(own), 1500, 10);
}

TEST_F(HeadlessMixerTest, StartOffsetAndLoopsSetWhenTheChannelCompletes) {
  SoundHandle s = loadTone("one.wav", {.seconds = 1.0});
  ASSERT_NE(s, 0u);
  struct Case {
    double startMs;
    int loops;
    // The length times (loops + 1), less the start offset, which only the first pass skips: 250 ms
    // with one loop gives 2.0 - 0.25 = 1.75. A start beyond the end completes at once.
    double endsAfter;  // seconds
  };
  for (Case c :
       {Case{0, 0, 1.0}, Case{600, 0, 0.4}, Case{0, 2, 3.0}, Case{250, 1, 1.75}, Case{5000, 0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << "start " << c.startMs << " loops " << c.loops);
    ChannelHandle ch = mixer.play(s, c.startMs, 1, c.loops);
    bool done = false;
    mixer.setOnComplete(ch, [&] { done = true; });
    // Runs to 50 ms before the expected end, so the 0.1 s below has to cross it. The case that
    // ends at 0 has no time before its end to check.
    if (c.endsAfter > 0.05) run(c.endsAfter - 0.05);
    EXPECT_FALSE(done && c.endsAfter > 0.05);
    run(0.1);
    EXPECT_TRUE(done);
  }
}

TEST_F(HeadlessMixerTest, StoppedChannelNeverCompletesAndPlaysAndStopsAreLogged) {
  SoundHandle s = loadTone("one.wav", {.seconds = 1.0});
  ASSERT_NE(s, 0u);
  // Drops what loading may have logged, so that the play below is entry 0.
  capture.clear();
  ChannelHandle ch = mixer.play(s, 0, 0.5f, 0, "file1");
  bool done = false;
  mixer.setOnComplete(ch, [&] { done = true; });
  run(0.5);
  mixer.stop(ch);
  run(1.0);
  EXPECT_FALSE(done);
  // A channel that ended in the mixer but whose notice is not yet delivered is cancelled too.
  ChannelHandle late = mixer.play(s, 900, 1);
  mixer.setOnComplete(late, [&] { done = true; });
  // Calls advance directly because run would drain the queue. From 900 ms, 200 ms more passes the
  // end at 1000 ms.
  mixer.advance(0.2);
  mixer.stop(late);
  queue.drain();
  EXPECT_FALSE(done);
  std::vector<nlohmann::json> sounds = capture.ofKind("sound");
  // The second channel may add entries of its own, so only the first two are pinned down.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]["op"], "play");
  EXPECT_EQ(sounds[0]["file"], dir.file("one.wav"));
  EXPECT_EQ(sounds[0]["channel"], "file1");
  EXPECT_DOUBLE_EQ(sounds[0]["volume"].get<double>(), 0.5);
  EXPECT_EQ(sounds[1]["op"], "stop");
  EXPECT_EQ(sounds[1]["channel"], "file1");
}

TEST_F(HeadlessMixerTest, VolumeScalesTheMixedSamples) {
  SoundHandle s = loadTone("level.wav", {.seconds = 1.0, .amplitude = 0.5, .frequency = 0});
  ASSERT_NE(s, 0u);
  mixer.setCapture(true);
  ChannelHandle ch = mixer.play(s, 0, 0.5f);
  mixer.advance(0.1);
  ASSERT_FALSE(mixer.captured().empty());
  // The tone of frequency 0 is a constant level, so every sample is known: 0.5 amplitude times 0.5
  // volume.
  for (float v : mixer.captured()) ASSERT_NEAR(v, 0.25, 0.001);
  mixer.setVolume(ch, 0.1f);
  // Cleared after the volume change so that front() is the first sample of the ramp, not one from
  // before it.
  mixer.clearCaptured();
  mixer.advance(0.1);
  // The change ramps over one block, then holds.
  EXPECT_NEAR(mixer.captured().back(), 0.05, 0.001);
  EXPECT_GT(mixer.captured().front(), 0.05f);
  // Two channels add up.
  mixer.play(s, 0, 1.0f);
  mixer.clearCaptured();
  mixer.advance(0.05);
  // 0.05 from the quiet channel plus 0.5 from the new one. A third channel then brings the sum to
  // 1.05, just over full scale.
  EXPECT_NEAR(mixer.captured().back(), 0.55, 0.001);
  // The sum is clipped, not wrapped.
  mixer.play(s, 0, 1.0f);
  mixer.clearCaptured();
  mixer.advance(0.05);
  EXPECT_FLOAT_EQ(mixer.captured().back(), 1.0f);
}

TEST_F(HeadlessMixerTest, DecodesBothFormatsAtEveryRateToTheRightLength) {
  struct Case {
    const char* file;
    int rate;
    int channels;
  };
  // The MP3 encoder's padding is trimmed by the decoder (gapless), so lengths stay exact.
  for (Case c : {Case{"a.wav", 44100, 1}, Case{"b.wav", 22050, 2}, Case{"c.wav", 48000, 2},
                 Case{"d.mp3", 44100, 2}, Case{"e.mp3", 22050, 1}, Case{"f.mp3", 48000, 1}}) {
    SCOPED_TRACE(c.file);
    SoundHandle s = loadTone(
        c.file, {.seconds = 2.0, .rate = c.rate, .channels = c.channels, .amplitude = 0.5, .frequency = 440});
    ASSERT_NE(s, 0u);
    EXPECT_NEAR(mixer.durationMs(s), 2000, 1);
    mixer.setCapture(true);
    // The cases share one mixer, so the previous case's samples have to go; for the same reason
    // the channel is stopped before the next case.
    mixer.clearCaptured();
    ChannelHandle ch = mixer.play(s, 500, 1.0f);
    // 0.1 s of 440 Hz holds 44 periods, enough for the samples to come close to the true peak.
    mixer.advance(0.1);
    mixer.stop(ch);
    float peak = 0;
    for (float v : mixer.captured()) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5, 0.05);  // the tone survives decoding and resampling
  }
}

TEST_F(HeadlessMixerTest, MissingOrCorruptFileGivesAnErrorEvent) {
  std::ofstream(dir.file("text.mp3")) << "this is not an mp3 file at all, just words";
  std::ofstream(dir.file("text.wav")) << "RIFF\x10\0\0\0WAVEjunk";
  ASSERT_TRUE(test::writeWav(dir.file("whole.wav"), {.seconds = 1.0}));
  std::filesystem::resize_file(dir.file("whole.wav"), 30);  // cut inside the header
  std::ofstream(dir.file("empty.mp3"));
  for (std::string name : {"missing.mp3", "missing.wav", "text.mp3", "text.wav", "whole.wav", "empty.mp3"}) {
    SCOPED_TRACE(name);
    int calls = 0;
    // Starts as true so that only the callback can turn it false.
    bool ok = true;
    std::string error;
    SoundHandle s = mixer.load(dir.file(name), [&](SoundHandle, bool success, const std::string& why) {
      ++calls;
      ok = success;
      error = why;
    });
    ASSERT_TRUE(mixer.waitForLoads(20000));
    queue.drain();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(mixer.play(s, 0, 1), 0u);  // nothing to play, and no crash
    // A failed load must leave the count of pending ones as well.
    EXPECT_EQ(mixer.pendingLoads(), 0);
  }
}

TEST_F(HeadlessMixerTest, ReleasedWhileLoadingDeliversNothing) {
  ASSERT_TRUE(test::writeWav(dir.file("t.wav"), {.seconds = 1.0}));
  bool called = false;
  SoundHandle s =
      mixer.load(dir.file("t.wav"), [&](SoundHandle, bool, const std::string&) { called = true; });
  // Nothing drains the queue between load and release, so the callback has to be dropped even if
  // the decode is already finished.
  mixer.release(s);
  ASSERT_TRUE(mixer.waitForLoads(20000));
  queue.drain();
  EXPECT_FALSE(called);
  EXPECT_EQ(mixer.play(s, 0, 1), 0u);
}

TEST_F(HeadlessMixerTest, StopAllEndsEveryChannelWithoutNotices) {
  SoundHandle s = loadTone("t.wav", {.seconds = 1.0});
  ASSERT_NE(s, 0u);
  int done = 0;
  for (int i = 0; i < 5; ++i) mixer.setOnComplete(mixer.play(s, 0, 1), [&] { ++done; });
  run(0.2);
  mixer.stopAll();
  // 1.7 s in total, past the 1 s at which all five would have ended.
  run(1.5);
  EXPECT_EQ(done, 0);
  // The channels are gone from the core, not just silent.
  EXPECT_EQ(mixer.core().channelCount(), 0u);
}

// The real device (SDL's dummy driver in tests) shares the core; its callback runs on SDL's
// audio thread, and the notice must still arrive on the main thread.
TEST(SdlSoundMixer, CompletionArrivesOnceOnTheMainThread) {
  TempDir dir;
  ASSERT_TRUE(test::writeWav(dir.file("short.wav"), {.seconds = 0.2}));
  // The queue and the log come before the mixer so that they outlive it and its audio callback.
  MainThreadQueue queue;
  EventLog log;
  SdlSoundMixer mixer(log, queue);
  ASSERT_TRUE(mixer.open()) << mixer.error();
  bool loaded = false;
  SoundHandle s =
      mixer.load(dir.file("short.wav"), [&](SoundHandle, bool ok, const std::string&) { loaded = ok; });
  ASSERT_TRUE(mixer.waitForLoads(20000));
  queue.drain();
  ASSERT_TRUE(loaded);
  ChannelHandle ch = mixer.play(s, 0, 1);
  int completions = 0;
  bool onMain = false;
  mixer.setOnComplete(ch, [&] {
    ++completions;
    onMain = queue.onMainThread();
  });
  // This mixer runs in real time, so the test polls for up to 10 s and leaves at the first
  // completion.
  for (int i = 0; i < 1000 && completions == 0; ++i) {
    SDL_Delay(10);
    queue.drain();
  }
  // Leaves time for a wrongly repeated notice to arrive; without it the count would be checked
  // right after the first.
  SDL_Delay(100);
  queue.drain();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace pb::runtime
