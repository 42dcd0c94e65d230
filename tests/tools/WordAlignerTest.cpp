// The aligner on a case whose answer is known: one text spoken by two espeak-ng voices at
// different speeds, each of which reports where its words begin. The times of the first are
// carried onto the second and compared with what the second reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Speaker.h"
#include "SpeechText.h"
#include "runtime/speech/WordAligner.h"

namespace pb::sound {
namespace {

namespace speech = runtime::speech;

struct Spoken {
  std::vector<float> samples;
  int rate = 0;
  std::vector<speech::WordTime> words;  // from the library's word events
};

// A word begins at its event, or where its sound begins when the event stands before a pause;
// it ends where the next word begins, the last where the speech ends.
Spoken speak(const std::string& line, const VoiceSettings& voice, int wordsPerMinute) {
  Spoken out;
  const SpeechText text(line, {}, Pauses{250, 400, 0});
  std::string error;
  const Utterance u = Speaker::instance().speak(text.ssml(), voice, wordsPerMinute, 0, error);
  EXPECT_FALSE(u.samples.empty()) << error;
  out.rate = u.rate;
  for (short s : u.samples) out.samples.push_back(static_cast<float>(s) / 32768.0f);
  float peak = 0;
  for (float s : out.samples) peak = std::max(peak, std::fabs(s));
  auto heard = [&](size_t i) { return std::fabs(out.samples[i]) > peak * 0.01f; };
  std::vector<size_t> starts(text.spans().size(), SIZE_MAX);
  for (const Utterance::Word& w : u.words) {
    const int index = text.wordAt(w.position);
    if (index >= 0)
      starts[static_cast<size_t>(index)] = std::min(starts[static_cast<size_t>(index)], w.sample);
  }
  size_t last = out.samples.size();
  while (last > 0 && !heard(last - 1)) --last;
  for (size_t w = 0; w < starts.size(); ++w) {
    EXPECT_NE(starts[w], SIZE_MAX) << "no event for word " << w << " of " << line;
    size_t s = std::min(starts[w], last);
    while (s < last && !heard(s)) ++s;
    out.words.push_back({static_cast<double>(s) / out.rate, 0});
  }
  for (size_t w = 0; w < out.words.size(); ++w)
    out.words[w].end =
        w + 1 < out.words.size() ? out.words[w + 1].start : static_cast<double>(last) / out.rate;
  return out;
}

struct Case {
  const char* language;
  VoiceSettings slow, fast;
  const char* text;
};

// Lines like the stories', with the short words that run into their neighbours.
const Case kCases[] = {
    {"en",
     {"en+f2", 40, 66},
     {"en-us+m3", 55, 40},
     "The little fox looked up at the sky. \"Where are the stars?\" she asked, and the owl smiled."},
    {"es",
     {"es+f2", 42, 64},
     {"es+m3", 55, 40},
     "El perro y una gata corren por el bosque. Luego, descansan bajo un árbol grande."},
    {"fr",
     {"fr+f2", 42, 62},
     {"fr+m3", 55, 40},
     "Le chat et la souris jouent dans le jardin, et le soleil brille sur la maison."},
    {"de",
     {"de+f2", 40, 64},
     {"de+m3", 55, 40},
     "Der kleine Bär wacht auf. Er reibt sich die Augen und schaut aus dem Fenster."},
    {"it",
     {"it+f2", 42, 66},
     {"it+m3", 55, 40},
     "La volpe e il lupo camminano nel bosco, e la luna li guarda dal cielo."},
};

TEST(WordAligner, CarriesKnownWordStartsAcrossVoicesAndSpeeds) {
  size_t words = 0, within80 = 0, within40 = 0;
  double worst = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.language);
    const Spoken slow = speak(c.text, c.slow, 110), fast = speak(c.text, c.fast, 175);
    ASSERT_EQ(slow.words.size(), fast.words.size());
    std::string error;
    const std::vector<speech::WordTime> found =
        speech::WordAligner::align({slow.samples, slow.rate}, slow.words, {fast.samples, fast.rate}, error);
    ASSERT_EQ(found.size(), fast.words.size()) << error;
    double lineWorst = 0;
    for (size_t w = 0; w < found.size(); ++w) {
      const double off = std::fabs(found[w].start - fast.words[w].start) * 1000.0;
      lineWorst = std::max(lineWorst, off);
      within80 += off <= 80;
      within40 += off <= 40;
      ++words;
      EXPECT_LE(off, 200.0) << "word " << w;
    }
    worst = std::max(worst, lineWorst);
    std::printf("aligner known truth %s: %zu words, worst start %.0f ms off\n", c.language, found.size(),
                lineWorst);
  }
  std::printf("aligner known truth: %zu words, %.1f %% within 40 ms, %.1f %% within 80 ms, worst %.0f ms\n",
              words, 100.0 * within40 / words, 100.0 * within80 / words, worst);
  EXPECT_GE(within80, words * 95 / 100);
}

// The times come back one per word, in order, inside the recording and on its sound, whatever
// the two renderings are.
TEST(WordAligner, TimesAreOrderedInsideTheRecording) {
  const Spoken a = speak("One two three, four five.", {"en+f2", 40, 66}, 120);
  const Spoken b = speak("One two three, four five.", {"en+m3", 50, 50}, 200);
  std::string error;
  const auto found = speech::WordAligner::align({a.samples, a.rate}, a.words, {b.samples, b.rate}, error);
  ASSERT_EQ(found.size(), 5u) << error;
  const double length = static_cast<double>(b.samples.size()) / b.rate;
  for (size_t w = 0; w < found.size(); ++w) {
    EXPECT_LT(found[w].start, found[w].end);
    EXPECT_LE(found[w].end, length);
    if (w > 0) {
      EXPECT_GE(found[w].start, found[w - 1].end);
    }
  }
}

TEST(WordAligner, RefusesSilenceAndWordsOutsideTheReference) {
  const Spoken a = speak("One two three.", {"en+f2", 40, 66}, 120);
  const std::vector<float> quiet(16000, 0.0f);
  std::string error;
  EXPECT_TRUE(speech::WordAligner::align({a.samples, a.rate}, a.words, {quiet, 16000}, error).empty());
  EXPECT_EQ(error, "the recording has no sound");
  error.clear();
  EXPECT_TRUE(speech::WordAligner::align({quiet, 16000}, {{0.1, 0.2}}, {a.samples, a.rate}, error).empty());
  EXPECT_EQ(error, "the reference has no sound");
  error.clear();
  std::vector<speech::WordTime> late = a.words;
  late.back().end = 100.0;
  EXPECT_TRUE(speech::WordAligner::align({a.samples, a.rate}, late, {a.samples, a.rate}, error).empty());
  EXPECT_NE(error.find("outside the reference"), std::string::npos) << error;
  error.clear();
  std::vector<speech::WordTime> swapped = a.words;
  std::swap(swapped[0], swapped[1]);
  EXPECT_TRUE(speech::WordAligner::align({a.samples, a.rate}, swapped, {a.samples, a.rate}, error).empty());
  EXPECT_NE(error.find("out of order"), std::string::npos) << error;
}

}  // namespace
}  // namespace pb::sound
