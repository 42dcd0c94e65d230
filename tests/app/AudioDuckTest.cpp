// Scene sounds under the narrator: they ramp down when a line starts and back up after it, a
// sound that starts under the voice starts low, and whatever ends the line (its end, a stop, a
// story left mid-line, a pause, a missing file) leaves nothing ducked afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/support/AudioFixture.h"

namespace pb::test {
namespace {

const double kDucked = std::pow(10.0, -24.0 / 20);

class AudioDuckTest : public AudioFixture {
 protected:
  AudioDuckTest() {
    writeSound("line", 2.0);
    writeSound("scene", 6.0);
    writeMusic("theme", 6.0);
  }
  float sceneLevel() { return mixer.volume(audio().fileChannel(2)); }
  // The scene channel's level at every step of `seconds`.
  std::vector<float> follow(double seconds) {
    std::vector<float> levels;
    for (long i = 0; i < std::lround(seconds * 60); ++i) {
      run(1.0 / 60);
      levels.push_back(sceneLevel());
    }
    return levels;
  }
};

// Steps no larger than a few decibels a frame, all one way, ending at `to` within `seconds`.
void expectRamp(const std::vector<float>& levels, float from, float to, double seconds) {
  ASSERT_FALSE(levels.empty());
  const auto reached = static_cast<size_t>(seconds * 60);
  float before = from;
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const double step = 20 * std::log10(std::max(levels[i], 1e-6f) / std::max(before, 1e-6f));
    EXPECT_LE(std::fabs(step), 4.0) << "a jump in level";
    EXPECT_GE((to - from) * (levels[i] - before), -1e-6) << "the ramp turned back";
    if (i >= reached) {
      EXPECT_NEAR(levels[i], to, 1e-4);
    }
    before = levels[i];
  }
  EXPECT_GT(std::fabs(levels.front() - to), 0.1 * std::fabs(from - to)) << "no ramp at all";
}

TEST_F(AudioDuckTest, SceneSoundRampsUnderTheLineAndBackAfterIt) {
  Audio& a = start();
  a.file2("scene", 0.8);
  settle();
  run(0.5);
  ASSERT_FLOAT_EQ(sceneLevel(), 0.8f);
  a.file1("line");
  settle();
  EXPECT_TRUE(a.isDucked());
  expectRamp(follow(0.3), 0.8f, static_cast<float>(0.8 * kDucked), 0.16);
  run(1.3);
  EXPECT_NEAR(sceneLevel(), 0.8 * kDucked, 1e-4) << "held down through the line";
  for (int i = 0; i < 60 && a.isFilePlaying(1); ++i) run(1.0 / 60);
  ASSERT_FALSE(a.isFilePlaying(1));
  expectRamp(follow(0.5), static_cast<float>(0.8 * kDucked), 0.8f, 0.32);
  EXPECT_DOUBLE_EQ(a.fileVolume(2), 0.8) << "the asked volume is the caller's";
}

TEST_F(AudioDuckTest, SoundStartingUnderTheVoiceStartsLowAndMusicIsLeftAlone) {
  Audio& a = start();
  a.music(true, "theme");
  a.file1("line");
  settle();
  run(0.5);
  a.file3("scene", 1);
  settle();
  EXPECT_NEAR(mixer.volume(a.fileChannel(3)), kDucked, 1e-4);
  run(3.2);  // past the music's fade-in and the line
  EXPECT_FLOAT_EQ(mixer.volume(a.musicChannel()), 1.0f);
  EXPECT_FLOAT_EQ(mixer.volume(a.fileChannel(3)), 1.0f);
}

TEST_F(AudioDuckTest, SilentNarrationDucksNothing) {
  Audio& a = start();
  a.file2("scene", 1);
  a.file1("line", 0);  // the narrator switched off: the line only sets the pace
  settle();
  run(0.5);
  EXPECT_FALSE(a.isDucked());
  EXPECT_FLOAT_EQ(sceneLevel(), 1.0f);
}

class AudioDuckEndTest;
struct EndCase {
  std::string name;
  std::function<void(AudioDuckEndTest&, Audio&)> during;  // from 0.5 s into the line
};

class AudioDuckEndTest : public AudioDuckTest, public ::testing::WithParamInterface<EndCase> {
 public:
  void pass(double seconds) { run(seconds); }
};

TEST_P(AudioDuckEndTest, NothingStaysDuckedAfterTheLine) {
  Audio& a = start();
  a.file2("scene", 1);
  a.file1(GetParam().name == "missing line" ? "nothere" : "line");
  settle();
  run(0.5);
  GetParam().during(*this, a);
  settle();
  run(0.5);
  EXPECT_FALSE(a.isDucked());
  EXPECT_DOUBLE_EQ(a.sceneGain(), 1.0);
  // A sound of the next scene plays at its own volume.
  a.file3("scene", 0.6);
  settle();
  EXPECT_FLOAT_EQ(mixer.volume(a.fileChannel(3)), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AudioDuckEndTest,
    ::testing::Values(EndCase{"line ends", [](AudioDuckEndTest& test, Audio&) { test.pass(2.0); }},
                      EndCase{"line stopped", [](AudioDuckEndTest&, Audio& a) { a.stopFile1(); }},
                      EndCase{"story left mid-line",
                              [](AudioDuckEndTest& test, Audio& a) {
                                a.stopFile1(0.5);
                                a.stopFile2(0.5);
                                test.pass(0.6);
                              }},
                      EndCase{"paused and resumed",
                              [](AudioDuckEndTest& test, Audio& a) {
                                a.pauseAll();
                                test.pass(3.0);
                                EXPECT_TRUE(a.isDucked()) << "a paused line still holds the duck";
                                a.resumeAll();
                                test.pass(2.0);
                              }},
                      EndCase{"left during the pause",
                              [](AudioDuckEndTest& test, Audio& a) {
                                a.pauseAll();
                                a.stopFile1(0.5);
                                a.stopFile2(0.5);
                                test.pass(0.6);
                                a.resumeAll();
                              }},
                      EndCase{"missing line", [](AudioDuckEndTest&, Audio&) {}},
                      EndCase{"replaced by a silent line",
                              [](AudioDuckEndTest&, Audio& a) { a.file1("line", 0); }}),
    [](const ::testing::TestParamInfo<EndCase>& end) {
      std::string n;
      for (char c : end.param.name) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

}  // namespace
}  // namespace pb::test
