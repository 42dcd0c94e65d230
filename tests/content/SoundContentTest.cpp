// Checks the generated sound against what the application will ask for: a narration file for
// every numbered line of every script, the spoken prompts, the music tracks with the silent
// loop, and the scene sounds the books cue. Each must decode, last plausibly long, and (for a
// sample) be loud enough without clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/SoundFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace pb::content;

class SoundContent : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kContent + "/sounds") && !fs::exists(kContent + "/music"))
      GTEST_SKIP() << "no generated sound in " << kContent << "; build the content target first";
  }
  static std::string sound(const std::string& name) { return soundPath(name); }
};

struct ScriptLine {
  std::string name;  // {book}/{language}/{line}, the narration the application asks for
  int language = 0;
  size_t letters = 0;  // code points of the subtitle text
};

std::vector<ScriptLine> scriptLines() {
  std::vector<ScriptLine> lines;
  for (const NarratedLine& l : narratedLines(false))
    lines.push_back({l.name, l.language, codePoints(l.subtitle).size()});
  return lines;
}

TEST_F(SoundContent, EveryScriptLineHasNarrationOfPlausibleLengthAndLevel) {
  const std::vector<ScriptLine> lines = scriptLines();
  ASSERT_GT(lines.size(), 7u * 8u * 10u) << "far fewer script lines than seven books in eight languages hold";
  size_t checked = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].name);
    // Levels need the whole file decoded; a spread sample keeps the test quick.
    const bool levels = i % 9 == 0;
    const auto d = decode(sound(lines[i].name), levels);
    ASSERT_TRUE(d) << "missing or undecodable: " << sound(lines[i].name);
    EXPECT_EQ(d->rate, 44100) << "narration must be 44.1 kHz to seek exactly";
    EXPECT_EQ(d->channels, 1);
    EXPECT_GE(d->seconds(), 1.0);
    EXPECT_LE(d->seconds(), 18.0);  // the longest lines, three rows with their pauses
    if (levels) {
      ++checked;
      EXPECT_LT(d->peak(), 0.99f) << "clipped";
      EXPECT_GT(d->peak(), 0.3f) << "too quiet";
      EXPECT_GT(d->rms(), 0.04) << "speech expected, near silence found";
      // Without the encoder's info frame a decoder adds its delay and padding, so positions
      // drift from what the header promises.
      EXPECT_EQ(d->frames, d->headerFrames) << "not sample-exact";
    }
  }
  EXPECT_GT(checked, 50u);
}

// A narration file that speaks another line's text (or the same text for every line) still has
// a plausible length; across a language, though, longer lines must take longer to say.
TEST_F(SoundContent, NarrationLengthFollowsTheLengthOfItsLine) {
  const std::vector<ScriptLine> lines = scriptLines();
  for (int lng = 1; lng <= 8; ++lng) {
    SCOPED_TRACE("language " + std::to_string(lng));
    std::vector<double> x, y;
    for (const ScriptLine& l : lines) {
      if (l.language != lng) continue;
      const auto d = decode(sound(l.name), false);
      ASSERT_TRUE(d) << "missing or undecodable: " << sound(l.name);
      x.push_back(static_cast<double>(l.letters));
      y.push_back(d->seconds());
    }
    ASSERT_GT(x.size(), 20u);
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      sxy += (x[i] - mx) * (y[i] - my);
      sxx += (x[i] - mx) * (x[i] - mx);
      syy += (y[i] - my) * (y[i] - my);
    }
    EXPECT_GT(sxy / std::sqrt(sxx * syy), 0.8) << "narration lengths do not follow their lines' lengths";
  }
}

TEST_F(SoundContent, WelcomeAndParentalGatePromptsExistForEveryLanguage) {
  for (const char* kind : {"welcome", "ask"})
    for (int lng = 1; lng <= 8; ++lng) {
      const std::string name = kind + std::to_string(lng);
      SCOPED_TRACE(name);
      const auto d = decode(sound(name), true);
      ASSERT_TRUE(d) << "missing or undecodable: " << sound(name);
      EXPECT_EQ(d->rate, 44100);
      EXPECT_GE(d->seconds(), 1.0);
      EXPECT_LE(d->seconds(), 18.0);  // the longest lines, three rows with their pauses
      EXPECT_LT(d->peak(), 0.99f);
      EXPECT_GT(d->rms(), 0.04);
    }
}

// The player starts every pass of a track from silence with a 3-second fade-in, so each pass must
// end in a short fade to silence (no cut, then a swell) and start with its music straight away.
TEST_F(SoundContent, MusicTracksAreLongStereoPassesThatFadeToSilence) {
  // The home theme and the six story tracks (book 7 plays book 6's).
  for (const char* track : {"realmoffantasy", "book1", "book2", "book3", "book4", "book5", "book6"}) {
    SCOPED_TRACE(track);
    const auto d = decode(kContent + "/music/" + track + ".mp3", true);
    ASSERT_TRUE(d) << "missing or undecodable";
    EXPECT_EQ(d->rate, 44100);
    ASSERT_EQ(d->channels, 2);
    EXPECT_GE(d->seconds(), 45.0);
    EXPECT_LE(d->seconds(), 150.0);
    EXPECT_LT(d->peak(), 0.99f) << "clipped";
    EXPECT_GT(d->rms(), 0.008) << "too quiet to be heard at all";
    EXPECT_EQ(d->frames, d->headerFrames) << "not sample-exact, so the pass would not end where it fades";
    const size_t edge = 4410 * 2;  // 0.1 s of stereo samples
    const double head = d->rms(0, edge), tail = d->rms(d->samples.size() - edge, edge);
    std::printf("music %-15s first 100 ms %6.1f dBFS, last 100 ms %6.1f dBFS, whole %6.1f dBFS\n", track,
                decibels(head), decibels(tail), decibels(d->rms()));
    EXPECT_LT(decibels(tail), -60.0) << "the pass does not fade to silence at its end";
    EXPECT_LT(std::fabs(d->samples[d->samples.size() - 1]), 0.001f) << "the pass ends on a click";
    EXPECT_GT(d->rms(0, 44100 * 2), d->rms() * 0.2) << "the pass starts with a long silence";
    EXPECT_LT(std::fabs(d->samples[0]), 0.05f) << "the pass starts on a click";
  }
}

TEST_F(SoundContent, SilentLoopIsShortAndSilent) {
  const auto d = decode(kContent + "/music/silence.mp3", true);
  ASSERT_TRUE(d) << "missing or undecodable";
  EXPECT_GE(d->seconds(), 0.5);
  EXPECT_LE(d->seconds(), 3.0);
  EXPECT_LT(d->peak(), 0.001f);
  EXPECT_EQ(d->frames, d->headerFrames) << "not sample-exact";
}

TEST_F(SoundContent, EverySceneSoundTheBooksCueIsAudible) {
  struct Cue {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Cue cues[] = {{"book1/storm", 5, 12}, {"book2/s0", 0.5, 5},    {"book3/s0", 0.5, 5},
                      {"book5/dog", 0.5, 5},  {"book6/stone", 0.3, 4}, {"book6/thunder", 2, 10},
                      {"book7/wolf", 1.5, 8}, {"book7/break", 0.5, 5}, {"book7/fireball", 0.8, 5}};
  for (const Cue& cue : cues) {
    SCOPED_TRACE(cue.name);
    const auto d = decode(sound(cue.name), true);
    ASSERT_TRUE(d) << "missing or undecodable: " << sound(cue.name);
    EXPECT_EQ(d->rate, 44100);
    EXPECT_GE(d->seconds(), cue.minSeconds);
    EXPECT_LE(d->seconds(), cue.maxSeconds);
    EXPECT_LT(d->peak(), 0.99f) << "clipped";
    EXPECT_GT(d->peak(), 0.3f) << "too quiet";
    EXPECT_GT(d->rms(), 0.02);
  }
}

}  // namespace
