// The sound service on the headless mixer with real MP3 files: music replacement and its fades,
// file channels with their completion functions, the settings gates, pause and resume, the
// keep-alive loop, and files that are missing or still loading when the caller moves on.
#include <gtest/gtest.h>

#include <cmath>

#include "app/support/AudioFixture.h"
#include "engine/anim/Ease.h"

namespace pb::test {
namespace {

// Tests ask for a sound, call settle() to have its load delivered and run() to let time pass, then
// compare the mixer's channels with the plays recorded under a tag such as "music" or "file1".
class AudioTest : public AudioFixture {
 protected:
  // The lengths matter to the timings below: 6 s of music outlasts the 3 s fade-in, and a "long"
  // sound is still going when a 2 s line has ended.
  AudioTest() {
    writeMusic("realmoffantasy", 6.0);
    writeMusic("book1", 6.0);
    writeSound("line0", 2.0);
    writeSound("line1", 2.0);
    writeSound("long", 4.0);
  }
  // Asks for the current channel at each call, so it follows a new track or a new loop round. A
  // test that watches the old sound keeps its handle instead.
  float musicLevel() { return mixer.volume(audio().musicChannel()); }
  bool musicSounds() { return mixer.isPlaying(audio().musicChannel()); }
};

// --- Music ---------------------------------------------------------------------------------

TEST_F(AudioTest, SameTrackTwiceKeepsTheRunningPlay) {
  Audio& a = start();
  a.music(true, "realmoffantasy");
  settle();
  run(2.0);
  runtime::ChannelHandle first = a.musicChannel();
  a.music(true, "realmoffantasy");
  settle();
  run(0.5);
  EXPECT_EQ(a.musicChannel(), first);
  // 2.0 s and 0.5 s of one unbroken play; a restart at the second call would read about 500.
  EXPECT_NEAR(mixer.positionMs(first), 2500, 60);
  EXPECT_EQ(plays("music").size(), 1u);
}

TEST_F(AudioTest, NewTrackTakesOverOnlyOnceLoadedAndFadesInOverThreeSeconds) {
  Audio& a = start();
  a.music(true, "realmoffantasy");
  settle();
  // Past the 3 s fade-in, so the old track stands at full volume when the new one is asked for.
  run(3.5);
  runtime::ChannelHandle realm = a.musicChannel();
  ASSERT_NEAR(mixer.volume(realm), 1.0, 1e-6);

  a.music(true, "book1");
  // The name changes with the request, the channel only with the delivery.
  EXPECT_EQ(a.musicName(), "book1");
  EXPECT_TRUE(mixer.isPlaying(realm)) << "the old track goes on while the new one decodes";
  EXPECT_EQ(a.musicChannel(), realm);

  settle();
  EXPECT_FALSE(mixer.isPlaying(realm));
  ASSERT_NE(a.musicChannel(), realm);
  EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
  auto started = plays("music");
  ASSERT_EQ(started.size(), 2u);
  EXPECT_NE(started[1].value("file", "").find("music/book1.mp3"), std::string::npos);

  // Ease-out: a third of the way in, the curve already stands at 1 - (2/3)^3.
  run(1.0);
  // That is 1 - 8/27, about 0.70, where a linear fade would stand at 0.33.
  EXPECT_NEAR(musicLevel(), engine::applyEase(engine::Ease::EaseOut, 1.0 / 3), 0.02);
  // Brings the total to 3.1 s, just past the end of the fade.
  run(2.1);
  EXPECT_NEAR(musicLevel(), 1.0, 1e-6);
}

TEST_F(AudioTest, StartDuringTheFadeOutRestartsTheTrackFromTheTop) {
  Audio& a = start();
  a.music(true, "realmoffantasy");
  settle();
  run(4.0);
  a.music(false);
  // Stops partway down the fade, and the two bounds below make sure the restart really meets a
  // fade still running.
  run(0.5);
  float faded = musicLevel();
  EXPECT_LT(faded, 0.5f);
  EXPECT_GT(faded, 0.0f);

  a.music(true, "realmoffantasy");
  EXPECT_TRUE(a.isMusicPlaying());
  // There is no settle() since the request: the restart has to happen within the call itself, from
  // the top and from silence.
  EXPECT_NEAR(mixer.positionMs(a.musicChannel()), 0, 1);
  EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
  // Past the moment the cancelled fade would have stopped the channel.
  run(1.0);
  EXPECT_TRUE(musicSounds());
  EXPECT_NEAR(musicLevel(), engine::applyEase(engine::Ease::EaseOut, 1.0 / 3), 0.02);
}

// Leaving a story lets go of its decoded music and narration at once; what is fading out still
// fades to its end, and the same track started again later is loaded and played afresh.
TEST_F(AudioTest, ReleasedSoundsFadeOutAndTheSameTrackPlaysAgainLater) {
  Audio& a = start();
  a.music(true, "book1");
  a.file1("long", 1);
  settle();
  run(3.5);
  a.music(false);
  a.stopFile1(0.5);
  // Called while both sounds are still fading, the case where a release could cut them short.
  a.releaseStopped();
  run(0.25);
  EXPECT_TRUE(musicSounds()) << "the fade goes on after the release";
  EXPECT_LT(musicLevel(), 1.0f);
  run(1.5);
  EXPECT_FALSE(musicSounds());
  // A pause and resume would start the narration again if the service still remembered it.
  a.pauseAll();
  a.resumeAll();
  run(0.5);
  EXPECT_EQ(plays("file1").size(), 1u) << "nothing released comes back on resume";

  a.music(true, "book1");
  settle();
  run(0.5);
  EXPECT_TRUE(musicSounds());
  EXPECT_EQ(plays("music").size(), 2u);
}

TEST_F(AudioTest, EveryLoopStartsAgainWithTheFadeIn) {
  writeMusic("short", 3.5);
  Audio& a = start();
  a.music(true, "short");
  settle();
  // The track lasts 3.5 s, so the fade-in is over and the first round is about to end.
  run(3.4);
  EXPECT_NEAR(musicLevel(), 1.0, 1e-6);
  runtime::ChannelHandle firstRound = a.musicChannel();
  // Now 3.7 s in, or 0.2 s into the second round: the curve stands at 1 - (2.8/3)^3, about 0.19,
  // and the position near 200 ms.
  run(0.3);
  ASSERT_NE(a.musicChannel(), firstRound);
  EXPECT_LT(musicLevel(), 0.3f);
  EXPECT_LT(mixer.positionMs(a.musicChannel()), 300);
  // At 6.7 s the second round is past its fade-in but short of its end at 7.0 s, so the count
  // stays at two.
  run(3.0);
  EXPECT_NEAR(musicLevel(), 1.0, 1e-6);
  EXPECT_EQ(plays("music").size(), 2u);
}

TEST_F(AudioTest, StopInTheLastSecondFadesOutWithoutAnotherRound) {
  writeMusic("short", 3.0);
  Audio& a = start();
  a.music(true, "short");
  settle();
  run(2.5);
  // The track ends at 3.0 s but the fade would run until 3.5 s, so the end falls inside the fade
  // and must not start another round.
  a.music(false, "", 1);
  EXPECT_FALSE(a.isMusicPlaying());
  run(2.0);
  EXPECT_EQ(plays("music").size(), 1u);
  // Handle 0 means that no channel is held.
  EXPECT_EQ(a.musicChannel(), 0u);
}

TEST_F(AudioTest, MusicSettingGatesStartingButNotStopping) {
  Audio& a = start();
  a.music(true, "realmoffantasy");
  settle();
  run(3.5);
  runtime::ChannelHandle realm = a.musicChannel();

  setSetting("isMusic", false);
  a.music(true, "book1");
  settle();
  // With the setting off the request is dropped whole: even the name stays that of the running
  // track.
  EXPECT_EQ(a.musicName(), "realmoffantasy");
  EXPECT_EQ(a.musicChannel(), realm);

  // The setting is still off, yet the fade runs: partly down at 0.25 s and over at 0.55 s.
  a.music(false, "", 0.5);
  run(0.25);
  EXPECT_LT(mixer.volume(realm), 1.0f);
  run(0.3);
  EXPECT_FALSE(mixer.isPlaying(realm));
}

TEST_F(AudioTest, MissingTrackLeavesThePreviousOnePlaying) {
  Audio& a = start();
  a.music(true, "realmoffantasy");
  settle();
  run(1.0);
  runtime::ChannelHandle realm = a.musicChannel();

  a.music(true, "nosuchtrack");
  settle();
  run(1.0);
  // The missing track takes the name and the playing mark, while the sound is still that of the
  // old one.
  EXPECT_EQ(a.musicName(), "nosuchtrack");
  EXPECT_TRUE(a.isMusicPlaying());
  EXPECT_TRUE(mixer.isPlaying(realm));

  // Ignored while the mark stands; the stop then fades out what still sounds.
  a.music(true, "nosuchtrack");
  settle();
  EXPECT_EQ(plays("music").size(), 1u);
  a.music(false, "", 0.5);
  run(0.6);
  EXPECT_FALSE(mixer.isPlaying(realm));
}

// --- File channels -------------------------------------------------------------------------

TEST_F(AudioTest, FileCompletesOnceAtItsEnd) {
  Audio& a = start();
  int done = 0;
  // True means the request was accepted; the file has not been loaded yet.
  EXPECT_TRUE(a.file1("line0", 1, [&] { ++done; }));
  settle();
  EXPECT_TRUE(a.isFilePlaying(1));
  // 1.8 s of a 2 s sound, then 2.2 s: the completion must fall between the two.
  run(1.8);
  EXPECT_EQ(done, 0);
  run(0.4);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a.isFilePlaying(1));
  // Runs on to catch a completion called a second time.
  run(3.0);
  EXPECT_EQ(done, 1);
}

TEST_F(AudioTest, ReplacedFileCallsOnlyTheNewCompletion) {
  Audio& a = start();
  int oldDone = 0, newDone = 0;
  a.file1("line0", 1, [&] { ++oldDone; });
  settle();
  // Leaves 0.1 s of the old sound, so the 0.2 s advance below carries it past its end.
  run(1.9);
  runtime::ChannelHandle old = a.fileChannel(1);

  a.file1("line1", 0.4, [&] { ++newDone; });
  EXPECT_TRUE(mixer.isPlaying(old)) << "the old sound goes on until the new one has loaded";
  // The old sound reaches its end before the new one is delivered: nobody may be called.
  mixer.advance(0.2);
  queue.drain();
  EXPECT_EQ(oldDone, 0);
  EXPECT_EQ(newDone, 0);

  settle();
  ASSERT_TRUE(a.isFilePlaying(1));
  EXPECT_NE(a.fileChannel(1), old);
  EXPECT_FLOAT_EQ(mixer.volume(a.fileChannel(1)), 0.4f);
  run(2.2);
  EXPECT_EQ(oldDone, 0);
  EXPECT_EQ(newDone, 1);
}

TEST_F(AudioTest, NewFileWhilePlayingStopsTheOldOneWithoutItsCompletion) {
  Audio& a = start();
  int oldDone = 0, newDone = 0;
  a.file2("long", 1, [&] { ++oldDone; });
  settle();
  run(1.0);
  runtime::ChannelHandle old = a.fileChannel(2);
  a.file2("line0", 1, [&] { ++newDone; });
  settle();
  EXPECT_FALSE(mixer.isPlaying(old));
  // Long enough for both: the old sound had 3 s left and the new one lasts 2 s, so a completion
  // wrongly kept would show.
  run(4.0);
  EXPECT_EQ(oldDone, 0);
  EXPECT_EQ(newDone, 1);
}

TEST_F(AudioTest, TimedStopFallsLinearlyAndCallsNothing) {
  Audio& a = start();
  int done = 0;
  a.file2("long", 1, [&] { ++done; });
  settle();
  run(1.0);
  runtime::ChannelHandle ch = a.fileChannel(2);

  a.stopFile2(0.5);
  // Over 0.5 s a linear fall from 1 loses 0.2 in each 0.1 s.
  for (double expected : {0.8, 0.6, 0.4, 0.2}) {
    run(0.1);
    EXPECT_NEAR(mixer.volume(ch), expected, 0.01);
  }
  // At 0.4 s the channel still counts as playing; it is let go only when the fade ends, before
  // 0.55 s.
  EXPECT_TRUE(a.isFilePlaying(2));
  run(0.15);
  EXPECT_FALSE(mixer.isPlaying(ch));
  EXPECT_FALSE(a.isFilePlaying(2));
  EXPECT_DOUBLE_EQ(a.fileVolume(2), 0.0);
  run(4.0);
  EXPECT_EQ(done, 0);
}

// One row of the gate table. `plays` is the expected outcome as a whole: the request accepted, the
// sound started and its completion called.
struct GateCase {
  bool isSound;
  int channel;
  bool plays;
};

// Built on AudioFixture directly, since its one test writes the only sound it needs.
class AudioGateTest : public AudioFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AudioGateTest, SoundSettingGatesChannelsTwoAndThreeOnly) {
  const GateCase& c = GetParam();
  writeSound("cue", 1.0);
  Audio& a = start();
  setSetting("isSound", c.isSound);
  int done = 0;
  auto fn = [&] { ++done; };
  bool asked = c.channel == 1   ? a.file1("cue", 1, fn)
               : c.channel == 2 ? a.file2("cue", 1, fn)
                                : a.file3("cue", 1, fn);
  settle();
  // Past the end of the 1 s cue, so a completion that is due has been called.
  run(1.3);
  std::string tag = "file" + std::to_string(c.channel);
  EXPECT_EQ(asked, c.plays);
  EXPECT_EQ(plays(tag).size(), c.plays ? 1u : 0u);
  EXPECT_EQ(done, c.plays ? 1 : 0);
}

// Both states of the setting against the three channels; only channels 2 and 3 with the setting
// off are refused.
INSTANTIATE_TEST_SUITE_P(Channels, AudioGateTest,
                         ::testing::Values(GateCase{true, 1, true}, GateCase{true, 2, true},
                                           GateCase{true, 3, true}, GateCase{false, 1, true},
                                           GateCase{false, 2, false}, GateCase{false, 3, false}));

TEST_F(AudioTest, MissingFileLeavesTheChannelSilentAndUsable) {
  Audio& a = start();
  int done = 0;
  // Accepted all the same: that the file is missing comes out only when it is loaded.
  EXPECT_TRUE(a.file1("book9/2/77", 1, [&] { ++done; }));
  settle();
  run(3.0);
  EXPECT_FALSE(a.isFilePlaying(1));
  EXPECT_FALSE(a.isFileLoading(1));
  // A failed load does not count as an end, so the completion is not called.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(plays("file1").empty());

  a.file1("line0", 1, [&] { ++done; });
  settle();
  run(2.2);
  EXPECT_EQ(done, 1);
}

// --- Pause and resume ----------------------------------------------------------------------

TEST_F(AudioTest, PauseAndResumeContinueEveryChannelWhereItWas) {
  Audio& a = start();
  int done1 = 0, done2 = 0;
  a.music(true, "realmoffantasy");
  a.file1("long", 1, [&] { ++done1; });
  a.file3("long", 0.5, [&] { ++done2; });
  settle();
  run(1.5);

  a.pauseAll();
  EXPECT_TRUE(a.isMusicPaused());
  EXPECT_TRUE(a.isFilePaused(1));
  EXPECT_TRUE(a.isFilePaused(3));
  // Pausing takes every channel off the mixer, the silent loop included, so the handles are asked
  // for again after the resume.
  EXPECT_EQ(mixer.core().channelCount(), 0u);
  // Longer than what was left of either sound: time spent paused must not count towards the end.
  run(5.0);
  EXPECT_EQ(done1 + done2, 0);

  auto silenceBefore = plays("silence").size();
  a.resumeAll();
  settle();
  EXPECT_NEAR(mixer.positionMs(a.musicChannel()), 1500, 60);
  EXPECT_NEAR(mixer.positionMs(a.fileChannel(1)), 1500, 60);
  EXPECT_NEAR(mixer.positionMs(a.fileChannel(3)), 1500, 60);
  EXPECT_DOUBLE_EQ(a.fileVolume(3), 0.5);
  // The narrator resumed with it, so the scene sound is still under the voice.
  EXPECT_NEAR(mixer.volume(a.fileChannel(3)), 0.5 * a.sceneGain(), 1e-6);
  // A full duck is 24 dB down, a gain of about 0.063, so this holds only while the voice is
  // ducking the scene.
  EXPECT_LT(a.sceneGain(), 0.2);
  ASSERT_EQ(plays("silence").size(), silenceBefore + 1);
  // The silent loop starts afresh, unlike the others, which go on from 1500 ms.
  EXPECT_NEAR(mixer.positionMs(a.silenceChannel()), 0, 1);
  EXPECT_FALSE(a.isMusicPaused());

  // 1.5 s before the pause and 2.3 s after it make 3.8 s of 4; the next 0.4 s passes the end of
  // both sounds.
  run(2.3);
  EXPECT_EQ(done1, 0);
  run(0.4);
  EXPECT_EQ(done1, 1);
  EXPECT_EQ(done2, 1);
}

TEST_F(AudioTest, StopDuringPauseKeepsTheChannelSilentAfterResume) {
  Audio& a = start();
  int done = 0;
  a.file1("long", 1, [&] { ++done; });
  settle();
  run(1.0);
  a.pauseAll();
  // Nothing sounds during the pause, so this stop has to drop the held position, or the resume
  // would bring the line back.
  a.stopFile1(0.5);
  a.resumeAll();
  settle();
  run(5.0);
  EXPECT_TRUE(plays("file1").size() == 1u);
  EXPECT_FALSE(a.isFilePlaying(1));
  EXPECT_EQ(done, 0);
}

TEST_F(AudioTest, StopCancelsAFileStillLoading) {
  Audio& a = start();
  int done = 0;
  a.file1("line0", 1, [&] { ++done; });
  // No settle() comes before the stop, so the load is still under way and its late delivery must
  // start nothing.
  a.stopFile1();
  settle();
  run(3.0);
  EXPECT_TRUE(plays("file1").empty());
  EXPECT_EQ(done, 0);
}

TEST_F(AudioTest, PauseHoldsAFileStillLoadingUntilTheResume) {
  Audio& a = start();
  int done = 0;
  a.file2("line0", 1, [&] { ++done; });
  a.pauseAll();
  settle();
  run(3.0);
  EXPECT_TRUE(plays("file2").empty());
  // The channel reports itself paused although its sound has never started.
  EXPECT_TRUE(a.isFilePaused(2));
  EXPECT_EQ(done, 0);

  a.resumeAll();
  settle();
  // The sound starts from the top: the 3 s of waiting are not skipped.
  EXPECT_NEAR(mixer.positionMs(a.fileChannel(2)), 0, 1);
  run(2.2);
  EXPECT_EQ(done, 1);
}

TEST_F(AudioTest, PauseHoldsATrackStillLoading) {
  Audio& a = start();
  a.music(true, "book1");
  a.pauseAll();
  settle();
  run(1.0);
  EXPECT_TRUE(plays("music").empty());
  a.resumeAll();
  settle();
  ASSERT_EQ(plays("music").size(), 1u);
  // The fade-in counts from the start after the resume, not from the request, so it needs its full
  // 3 s from here.
  EXPECT_FLOAT_EQ(musicLevel(), 0.0f);
  run(3.1);
  EXPECT_NEAR(musicLevel(), 1.0, 1e-6);
}

// --- Keep-alive loop -----------------------------------------------------------------------

TEST_F(AudioTest, SilenceLoopsAtVolumeZeroWithoutEnd) {
  Audio& a = start();
  runtime::ChannelHandle first = a.silenceChannel();
  ASSERT_NE(first, 0u);
  EXPECT_FLOAT_EQ(mixer.volume(first), 0.0f);
  run(3.5);
  EXPECT_NE(a.silenceChannel(), first);
  EXPECT_TRUE(mixer.isPlaying(a.silenceChannel()));
  // The first play and three restarts within 3.5 s, which fits rounds of about one second.
  EXPECT_EQ(plays("silence").size(), 4u);
}

TEST_F(AudioTest, StopAllSilencesEverythingAndCallsNothing) {
  Audio& a = start();
  int done = 0;
  a.music(true, "realmoffantasy");
  a.file1("long", 1, [&] { ++done; });
  a.file2("long", 1, [&] { ++done; });
  settle();
  run(1.0);
  a.stopAll();
  // No channel is left, so the keep-alive loop has stopped too; the same check 5 s later shows
  // that neither it nor the music starts again by itself.
  EXPECT_EQ(mixer.core().channelCount(), 0u);
  EXPECT_FALSE(a.isMusicPlaying());
  run(5.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(mixer.core().channelCount(), 0u);
}

}  // namespace
}  // namespace pb::test
