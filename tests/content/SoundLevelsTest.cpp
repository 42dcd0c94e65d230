// Checks the balance of what plays together, at the volumes the player uses (music and
// narration at full volume, scene sounds at most at full volume): the narrator stands well above
// the music of every book, the music leaves the consonants' band to the voice, and no scene
// sound drowns the narrator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/SoundFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace pb::content;

class SoundLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kContent + "/sounds") || !fs::exists(kContent + "/music"))
      GTEST_SKIP() << "no generated sound in " << kContent << "; build the content target first";
  }
};

// Running sums of the squared samples of a track (both channels), so the level of any stretch
// is two look-ups.
struct Energy {
  explicit Energy(const Decoded& d) : rate(d.rate), sums(static_cast<size_t>(d.frames) + 1, 0.0) {
    const size_t ch = static_cast<size_t>(d.channels);
    for (size_t f = 0; f < static_cast<size_t>(d.frames); ++f) {
      double s = 0;
      for (size_t c = 0; c < ch; ++c) s += static_cast<double>(d.samples[f * ch + c]) * d.samples[f * ch + c];
      sums[f + 1] = sums[f] + s / static_cast<double>(ch);
    }
  }
  // The loudest stretch of that many frames, in steps of 50 ms: whichever part of the track a
  // line happens to fall on.
  double loudest(size_t frames) const {
    const size_t n = sums.size() - 1;
    if (frames >= n) return std::sqrt(sums[n] / static_cast<double>(std::max<size_t>(1, n)));
    double best = 0;
    for (size_t at = 0; at + frames <= n; at += static_cast<size_t>(rate) / 20)
      best = std::max(best, sums[at + frames] - sums[at]);
    return std::sqrt(best / static_cast<double>(frames));
  }
  int rate;
  std::vector<double> sums;
};

// The track each book plays (book 7 shares book 6's); the prompts play over the home theme.
std::string trackOf(const std::string& book) {
  if (book.empty()) return "realmoffantasy";
  return book == "book7" ? "book6" : book;
}

TEST_F(SoundLevels, NarrationStandsAtLeast12DecibelsAboveTheMusicOfItsBook) {
  std::map<std::string, std::vector<NarratedLine>> byBook;
  for (const NarratedLine& l : narratedLines(true)) byBook[l.book].push_back(l);
  ASSERT_EQ(byBook.size(), 8u) << "seven books and the home screen";
  double smallestOfAll = 1e9;
  for (const auto& [book, lines] : byBook) {
    const std::string track = trackOf(book);
    SCOPED_TRACE(track);
    const auto music = decode(kContent + "/music/" + track + ".mp3", true);
    ASSERT_TRUE(music) << "missing or undecodable";
    const Energy energy(*music);
    double smallest = 1e9;
    std::string where;
    for (const NarratedLine& l : lines) {
      const auto d = decode(soundPath(l.name), true);
      ASSERT_TRUE(d) << l.name << ": missing or undecodable";
      const Speech s = speechOf(*d);
      const double speech = d->rms(s.first, s.last - s.first);
      const double gap = decibels(speech / energy.loudest(s.last - s.first));
      if (gap < smallest) smallest = gap, where = l.name;
    }
    std::printf("narration over music, %-6s (%s): smallest gap %.1f dB (%s)\n",
                book.empty() ? "home" : book.c_str(), track.c_str(), smallest, where.c_str());
    EXPECT_GE(smallest, 12.0) << "at " << where;
    smallestOfAll = std::min(smallestOfAll, smallest);
  }
  std::printf("narration over music: smallest gap of any book %.1f dB\n", smallestOfAll);
}

// Root mean square of the 3 to 15 kHz band of a sound (both channels), where the hiss of a shaker
// or cymbal would cover the narrator's s, f and t.
double consonantBand(const Decoded& d) {
  struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
      const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      return y;
    }
  };
  auto make = [&](double hz, bool high) {
    const double w = 2 * 3.14159265358979 * hz / d.rate, c = std::cos(w), alpha = std::sin(w) / (2 * 0.7071);
    const double a0 = 1 + alpha;
    const double b0 = high ? (1 + c) / 2 : (1 - c) / 2, b1 = high ? -(1 + c) : 1 - c;
    return Biquad{b0 / a0, b1 / a0, b0 / a0, -2 * c / a0, (1 - alpha) / a0};
  };
  double sum = 0;
  const size_t ch = static_cast<size_t>(d.channels);
  for (size_t c = 0; c < ch; ++c) {
    Biquad h1 = make(3000, true), h2 = make(3000, true), l1 = make(15000, false), l2 = make(15000, false);
    for (size_t f = 0; f < static_cast<size_t>(d.frames); ++f) {
      const double y = l2.run(l1.run(h2.run(h1.run(d.samples[f * ch + c]))));
      sum += y * y;
    }
  }
  return std::sqrt(sum / static_cast<double>(std::max<int64_t>(1, d.frames) * static_cast<int64_t>(ch)));
}

TEST_F(SoundLevels, MusicLeavesTheConsonantBandToTheNarrator) {
  // The narrator's own level in that band, over a spread of lines of every language.
  std::vector<double> voice;
  const std::vector<NarratedLine> lines = narratedLines(false);
  for (size_t i = 0; i < lines.size(); i += 37) {
    const auto d = decode(soundPath(lines[i].name), true);
    ASSERT_TRUE(d) << lines[i].name;
    const Speech s = speechOf(*d);
    Decoded speech = *d;
    speech.samples.assign(d->samples.begin() + static_cast<long>(s.first),
                          d->samples.begin() + static_cast<long>(s.last));
    speech.frames = static_cast<int64_t>(speech.samples.size());
    voice.push_back(consonantBand(speech));
  }
  ASSERT_GT(voice.size(), 10u);
  std::sort(voice.begin(), voice.end());
  const double narrator = voice[voice.size() / 2];
  for (const char* track : {"realmoffantasy", "book1", "book2", "book3", "book4", "book5", "book6"}) {
    SCOPED_TRACE(track);
    const auto d = decode(kContent + "/music/" + track + ".mp3", true);
    ASSERT_TRUE(d);
    const double band = consonantBand(*d);
    std::printf("3-15 kHz band, music %-15s %6.1f dBFS, %5.1f dB under the narrator's\n", track,
                decibels(band), decibels(narrator / band));
    EXPECT_GE(decibels(narrator / band), 20.0) << "the music hisses where the consonants are";
  }
}

// Scene sounds play on the narration's channels at volumes up to 1; even at 1 their loudest
// moment stays within 3 dB of the narrator's voice.
TEST_F(SoundLevels, SceneSoundsAreNeverMuchLouderThanTheNarrator) {
  std::vector<double> speech;
  for (const NarratedLine& l : narratedLines(false)) {
    const auto d = decode(soundPath(l.name), true);
    ASSERT_TRUE(d) << l.name;
    const Speech s = speechOf(*d);
    speech.push_back(d->rms(s.first, s.last - s.first));
  }
  std::sort(speech.begin(), speech.end());
  const double narrator = speech[speech.size() / 2];
  std::printf("narration: median line %.1f dBFS over its speech (quietest %.1f, loudest %.1f)\n",
              decibels(narrator), decibels(speech.front()), decibels(speech.back()));
  for (const char* name : {"book1/storm", "book2/s0", "book3/s0", "book5/dog", "book6/stone", "book6/thunder",
                           "book7/wolf", "book7/break", "book7/fireball"}) {
    SCOPED_TRACE(name);
    const auto d = decode(soundPath(name), true);
    ASSERT_TRUE(d) << "missing or undecodable";
    const double loudest = Energy(*d).loudest(static_cast<size_t>(0.4 * d->rate));
    std::printf("scene sound %-16s loudest 0.4 s %6.1f dBFS, %+5.1f dB against the narrator\n", name,
                decibels(loudest), decibels(loudest / narrator));
    EXPECT_LE(decibels(loudest / narrator), 3.0);
  }
}

}  // namespace
