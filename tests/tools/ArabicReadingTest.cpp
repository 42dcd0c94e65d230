// Checks how the synthesiser reads the Arabic texts: a doubled consonant keeps the vowel that
// follows it, and the spoken prompts carry the vowel marks the reader needs, so no line is read
// as a cluster of consonants.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Pronunciations.h"
#include "Speaker.h"
#include "SpeechText.h"
#include "StoryScripts.h"

namespace pb::sound {
namespace {

namespace fs = std::filesystem;
constexpr int kArabic = 8;
const std::string kShadda = "\xD9\x91";  // U+0651 in UTF-8

std::vector<SpokenLine> arabicLines(bool storiesToo) {
  std::vector<SpokenLine> all;
  std::string error;
  const fs::path data = fs::path(PB_SOURCE_DIR) / "data";
  if (storiesToo) {
    for (const auto& entry : fs::directory_iterator(data / "stories")) {
      if (entry.path().extension() != ".json") continue;
      EXPECT_TRUE(StoryScripts::readBook(entry.path().string(), all, error)) << error;
    }
  }
  EXPECT_TRUE(StoryScripts::readPrompts((data / "prompts.json").string(), all, error)) << error;
  std::vector<SpokenLine> arabic;
  for (auto& line : all)
    if (line.language == kArabic) arabic.push_back(std::move(line));
  return arabic;
}

// Vowels in the library's phoneme mnemonics ("?asssm'a:?u" has two).
int vowels(const std::string& phonemes) {
  int n = 0;
  for (char c : phonemes)
    if (std::string("aeiouAEIOU@").find(c) != std::string::npos) ++n;
  return n;
}

std::string withoutShadda(std::string word) {
  for (size_t at; (at = word.find(kShadda)) != std::string::npos;) word.erase(at, kShadda.size());
  return word;
}

TEST(ArabicReading, ShaddaFirstMovesOnlyAVowelThatPrecedesIt) {
  struct Case {
    std::u32string in, out;
  } cases[] = {
      {U"\u0633\u064E\u0651", U"\u0633\u0651\u064E"},                          // fatha, shadda
      {U"\u0642\u0635\u064D\u0651\u0629", U"\u0642\u0635\u0651\u064D\u0629"},  // kasratan, shadda
      {U"\u0633\u0651\u064F", U"\u0633\u0651\u064F"},                          // already in reading order
      {U"\u0633\u0652\u0651", U"\u0633\u0652\u0651"},                          // a sukun is not a vowel
      {U"brave", U"brave"},
  };
  for (const Case& c : cases) {
    const std::u32string got = SpeechText::shaddaFirst(c.in);
    EXPECT_EQ(got, c.out);
    EXPECT_EQ(got.size(), c.in.size());
  }
}

// Every word with a shadda, as the narrator sends it, keeps at least the vowels the same word has
// when read without its shadda: a dropped vowel is one fewer.
TEST(ArabicReading, EveryDoubledConsonantKeepsItsVowel) {
  Pronunciations hints;
  std::string error;
  ASSERT_TRUE(hints.read((fs::path(PB_SOURCE_DIR) / "data" / "pronunciations.json").string(), error))
      << error;
  const VoiceSettings voice{"ar", 50, 50};
  int checked = 0;
  std::vector<std::string> dropped;
  for (const SpokenLine& line : arabicLines(true)) {
    const SpeechText text(line.text, hints.of(kArabic), Pauses{});
    for (size_t w = 0; w < text.spans().size(); ++w) {
      const std::string& said = text.spoken(w);
      if (said.find(kShadda) == std::string::npos) continue;
      const std::string read = Speaker::instance().phonemes(said, voice, error);
      ASSERT_FALSE(read.empty()) << error;
      const std::string plain = Speaker::instance().phonemes(withoutShadda(said), voice, error);
      ++checked;
      if (vowels(read) < vowels(plain)) dropped.push_back(line.output + ": " + said + " read as " + read);
    }
  }
  EXPECT_GT(checked, 150) << "the stories have about two hundred words with a shadda";
  EXPECT_TRUE(dropped.empty()) << dropped.size() << " words lose a vowel, the first: " << dropped.front();
}

// The home screen's spoken prompts are read from their marks as the stories are: every Arabic
// word carries at least one vowel mark (fatha to sukun).
TEST(ArabicReading, SpokenPromptsAreVowelled) {
  const std::vector<SpokenLine> prompts = arabicLines(false);
  ASSERT_EQ(prompts.size(), 2u);
  for (const SpokenLine& prompt : prompts) {
    const std::vector<char32_t> cps = SpeechText::decode(prompt.text);
    const std::u32string text(cps.begin(), cps.end());
    for (const WordSpan& w : SpeechText::words(text)) {
      bool marked = false;
      for (size_t i = w.first; i < w.first + w.count; ++i) marked |= text[i] >= 0x064B && text[i] <= 0x0652;
      EXPECT_TRUE(marked) << prompt.output << ": word " << w.first << " has no vowel mark";
    }
  }
}

}  // namespace
}  // namespace pb::sound
