// Checks the generated sound against what the application will ask for: a narration file for
// every numbered line of every script, the spoken prompts, the music tracks with the silent
// loop, and the scene sounds the books cue. Each must decode, last plausibly long, and (for a
// sample) be loud enough without clipping.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kContent = PB_CONTENT_DIR;
const std::string kSource = PB_SOURCE_DIR;

struct Decoded {
  int rate = 0;
  int channels = 0;
  int64_t frames = 0;          // decoded, or as the header says when only the header was read
  int64_t headerFrames = 0;    // as the header says
  std::vector<float> samples;  // interleaved; empty when only the header was read

  double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
  float peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
  }
  double rms(size_t from = 0, size_t count = SIZE_MAX) const {
    const size_t end = std::min(samples.size(), count == SIZE_MAX ? samples.size() : from + count);
    double sum = 0;
    for (size_t i = from; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
  }
};

std::optional<Decoded> decode(const std::string& path, bool samples) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return std::nullopt;
  Decoded d;
  d.rate = info.samplerate;
  d.channels = info.channels;
  d.frames = d.headerFrames = info.frames;
  if (samples) {
    d.samples.resize(static_cast<size_t>(info.frames * info.channels));
    d.frames = sf_readf_float(f, d.samples.data(), info.frames);
    d.samples.resize(static_cast<size_t>(d.frames * info.channels));
  }
  sf_close(f);
  return d;
}

class SoundContent : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kContent + "/sounds") && !fs::exists(kContent + "/music"))
      GTEST_SKIP() << "no generated sound in " << kContent << "; build the content target first";
  }
  static std::string sound(const std::string& name) { return kContent + "/sounds/" + name + ".mp3"; }
};

struct ScriptLine {
  std::string name;  // {book}/{language}/{line}, the narration the application asks for
  int language = 0;
  size_t letters = 0;  // code points of the subtitle text
};

size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::vector<ScriptLine> scriptLines() {
  std::vector<ScriptLine> lines;
  for (int b = 1; b <= 7; ++b) {
    const std::string book = "book" + std::to_string(b);
    std::ifstream in(kSource + "/data/stories/" + book + ".json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scripts")) {
      ADD_FAILURE() << "cannot read the script of " << book;
      continue;
    }
    for (const auto& [language, script] : doc["scripts"].items())
      for (const auto& entry : script) {
        const std::string e = entry.get<std::string>();
        const auto hash = e.find('#');
        if (hash != std::string::npos)
          lines.push_back({book + "/" + language + "/" + e.substr(0, hash), std::stoi(language),
                           codePoints(e.substr(hash + 1))});
      }
  }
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
    EXPECT_LE(d->seconds(), 15.0);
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
      EXPECT_LE(d->seconds(), 15.0);
      EXPECT_LT(d->peak(), 0.99f);
      EXPECT_GT(d->rms(), 0.04);
    }
}

TEST_F(SoundContent, MusicTracksAreLongStereoLoopsWithoutASeam) {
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
    EXPECT_GT(d->rms(), 0.03) << "too quiet to be heard under the narration";
    EXPECT_LT(d->rms(), 0.3) << "too loud for background music";
    EXPECT_EQ(d->frames, d->headerFrames) << "not sample-exact, so the loop would not join";
    // At the loop point the sound goes on: no fade to silence at either end, no jump.
    const size_t edge = 4410 * 2;  // 0.1 s of stereo samples
    const double head = d->rms(0, edge), tail = d->rms(d->samples.size() - edge, edge);
    EXPECT_GT(head, d->rms() * 0.1) << "the loop starts from silence";
    EXPECT_GT(tail, d->rms() * 0.1) << "the loop fades out before its end";
    const float jump = std::fabs(d->samples.front() - d->samples[d->samples.size() - 2]);
    EXPECT_LT(jump, 0.25f) << "a click where the loop wraps";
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
