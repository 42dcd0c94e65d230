// Checks the narration as a child hears it: a relaxed read-aloud pace in every language, and the
// word timings beside every narration file, which light up the word being spoken, against the
// line's subtitle text and against the decoded sound itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/SoundFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace pb::content;

// The languages Pico reads, whose word times are aligned rather than reported by the voice.
const std::set<int> kAlignedLanguages = {2, 3, 4, 6, 7};

class Narration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kContent + "/sounds"))
      GTEST_SKIP() << "no generated sound in " << kContent << "; build the content target first";
  }
};

// Words a minute over the speech alone: the silences at both ends and the pauses between phrases
// left out, so a line with many pauses is not read faster to pay for them. 110 to 135 is a
// relaxed pace for reading to small children.
TEST_F(Narration, EveryLineIsSpokenAtAChildsReadingPace) {
  std::map<int, std::vector<std::pair<double, std::string>>> byLanguage;
  for (const NarratedLine& line : narratedLines(true)) {
    SCOPED_TRACE(line.name);
    const auto d = decode(soundPath(line.name), true);
    ASSERT_TRUE(d) << "missing or undecodable";
    const Speech speech = speechOf(*d);
    ASSERT_GT(speech.last, speech.first) << "no speech";
    const size_t words = wordTokens(codePoints(line.subtitle)).size();
    const double spoken = speech.seconds(d->rate) - pauseSeconds(*d, speech);
    const double pace = static_cast<double>(words) * 60.0 / spoken;
    EXPECT_GE(pace, 110.0) << words << " words in " << spoken << " s of speech";
    EXPECT_LE(pace, 135.0) << words << " words in " << spoken << " s of speech";
    byLanguage[line.language].emplace_back(pace, line.name);
  }
  ASSERT_EQ(byLanguage.size(), 8u);
  for (auto& [language, paces] : byLanguage) {
    std::sort(paces.begin(), paces.end());
    const auto over =
        std::count_if(paces.begin(), paces.end(), [](const auto& p) { return p.first > 135.0; });
    std::printf(
        "speech-only pace language %d: median %.1f words/min, slowest %.1f (%s), fastest %.1f (%s), "
        "%d lines over 135\n",
        language, paces[paces.size() / 2].first, paces.front().first, paces.front().second.c_str(),
        paces.back().first, paces.back().second.c_str(), static_cast<int>(over));
  }
}

// Every word of the subtitle has exactly one entry, inside its run of text, in order of speech;
// every entry lies inside the sound and over sound, so an offset (a forgotten silence padding or
// encoder delay) or a timing file left from another text shows.
TEST_F(Narration, EveryTimingFileCoversEachWordOfItsLineOnceInsideItsSound) {
  size_t files = 0, words = 0, alignedWords = 0;
  std::vector<std::string> quietAligned;
  double worstOnset = 0, worstEnd = 0;
  for (const NarratedLine& line : narratedLines(true)) {
    SCOPED_TRACE(line.name);
    std::vector<Timing> timings;
    std::string problem;
    const std::string path = kContent + "/sounds/" + line.name + ".words.json";
    ASSERT_TRUE(readTimings(path, timings, problem)) << path << ": " << problem;
    const auto d = decode(soundPath(line.name), true);
    ASSERT_TRUE(d) << "missing or undecodable";
    const std::vector<char32_t> text = codePoints(line.subtitle);
    const std::vector<Token> tokens = wordTokens(text);
    ASSERT_EQ(timings.size(), tokens.size()) << "one entry per word of the subtitle";
    ++files;
    words += tokens.size();
    const long lengthMs = static_cast<long>(d->seconds() * 1000.0);
    const double lineRms = d->rms();
    for (size_t i = 0; i < timings.size(); ++i) {
      const Timing& t = timings[i];
      const Token& k = tokens[i];
      SCOPED_TRACE("word " + std::to_string(i));
      // The range lies in its word's run and holds no space or line feed.
      EXPECT_GE(t.first, k.first);
      EXPECT_LE(t.first + t.count, k.first + k.count);
      EXPECT_GT(t.count, 0u);
      if (t.first + t.count <= text.size()) {
        EXPECT_TRUE(isWordCharacter(text[t.first])) << "the range starts on punctuation";
        EXPECT_TRUE(isWordCharacter(text[t.first + t.count - 1]) || (text[t.first + t.count - 1] >= 0x0300))
            << "the range ends on punctuation";
      }
      EXPECT_LT(t.start, t.end);
      EXPECT_LE(t.end, lengthMs) << "past the end of the sound";
      if (i > 0) {
        EXPECT_GE(t.start, timings[i - 1].end) << "overlaps the word before";
      }
      // Sound is heard while the word is lit. A voice that times its own words always meets it;
      // an aligned one may leave a few short, softly said words (Pico's "a", "of", "una") on the
      // quiet beside them, counted below.
      const size_t from = static_cast<size_t>(t.start) * 441 / 10, to = static_cast<size_t>(t.end) * 441 / 10;
      const bool heard = d->rms(from, to - from) > lineRms * 0.1;
      if (kAlignedLanguages.count(line.language)) {
        ++alignedWords;
        if (!heard) quietAligned.push_back(line.name + " word " + std::to_string(i));
      } else {
        EXPECT_TRUE(heard) << "the word's time holds near silence";
      }
    }
    // The first word starts where the speech does, and the last ends where it falls silent.
    const Speech speech = speechOf(*d);
    const double onset = timings.front().start - speech.first * 1000.0 / d->rate;
    const double end = timings.back().end - speech.last * 1000.0 / d->rate;
    worstOnset = std::max(worstOnset, std::fabs(onset));
    worstEnd = std::max(worstEnd, std::fabs(end));
    EXPECT_LT(std::fabs(onset), 40.0) << "the first word is lit " << onset << " ms off the first sound";
    EXPECT_LT(std::fabs(end), 60.0) << "the last word ends " << end << " ms off the last sound";
  }
  EXPECT_GT(files, 7u * 8u * 10u);
  std::printf(
      "word timings: %zu files, %zu words; first word off the speech onset by at most %.0f ms, "
      "last word off its end by at most %.0f ms; %zu of %zu aligned words lit over near silence\n",
      files, words, worstOnset, worstEnd, quietAligned.size(), alignedWords);
  EXPECT_LE(quietAligned.size() * 100, alignedWords)
      << "more than 1 % of the aligned words lit over near silence, "
      << "the first: " << quietAligned.front();
}

// A child needs the breaths of the text: the narrator pauses after commas and longer after full
// stops, and runs on between the words of a phrase.
TEST_F(Narration, PausesFollowThePunctuationOfTheText) {
  std::map<std::string, std::vector<long>> gaps;  // by what stands between two words
  for (const NarratedLine& line : narratedLines(false)) {
    std::vector<Timing> timings;
    std::string problem;
    if (!readTimings(kContent + "/sounds/" + line.name + ".words.json", timings, problem)) continue;
    const std::vector<char32_t> text = codePoints(line.subtitle);
    for (size_t i = 0; i + 1 < timings.size(); ++i) {
      std::string kind = "inside a phrase";
      for (size_t c = timings[i].first + timings[i].count; c < timings[i + 1].first && c < text.size(); ++c) {
        const char32_t ch = text[c];
        if (ch == '.' || ch == '!' || ch == '?' || ch == 0x2026 || ch == 0x061F) {
          kind = "after a full stop";
          break;
        }
        if (ch == ',' || ch == ';' || ch == ':' || ch == 0x060C) kind = "after a comma";
      }
      gaps[kind].push_back(timings[i + 1].start - timings[i].end);
    }
  }
  std::map<std::string, long> median;
  for (auto& [kind, v] : gaps) {
    ASSERT_GT(v.size(), 50u) << kind;
    std::sort(v.begin(), v.end());
    median[kind] = v[v.size() / 2];
    std::printf("pause %-17s median %4ld ms over %zu gaps\n", kind.c_str(), median[kind], v.size());
  }
  EXPECT_GE(median["after a comma"], 150);
  EXPECT_GE(median["after a full stop"], 250);
  EXPECT_GT(median["after a full stop"], median["after a comma"]);
  EXPECT_LT(median["inside a phrase"], median["after a comma"] / 3);
}

}  // namespace
