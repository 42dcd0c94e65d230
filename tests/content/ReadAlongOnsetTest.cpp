// Checks the read-along timings against the sound itself, whichever voice made them: a word is
// lit where the voice begins it, and a word begins where the energy of the voice rises (after a
// silence, or out of the dip between two syllables). The measure knows nothing of how the times
// were found, so it holds a voice that reports its own words and an aligned one alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/SoundFiles.h"
#include "runtime/speech/MelCepstrum.h"

namespace {

namespace fs = std::filesystem;
using namespace pb::content;

constexpr double kHopMs = 5, kWindowMs = 20;
constexpr double kRiseDb = 3;   // what a dip must rise by to start a syllable
constexpr int kDipReach = 4;    // frames either side a dip is the lowest of (20 ms)
constexpr int kRiseReach = 12;  // frames the rise may take (60 ms)
constexpr double kSilenceBelowPeak = 40;
constexpr double kOnsetReachMs = 200;  // beyond it the word's start has no onset of its own
// A word that begins with a fricative or a stop's burst (s, sh, f, st) begins where the energy
// above this rises, which the whole band shows only at the vowel after it.
constexpr double kHissHz = 3000, kHissRiseDb = 10;

// Energy onsets of a mono sound, in milliseconds.
std::vector<double> energyOnsets(const Decoded& d, double riseDb = kRiseDb) {
  const size_t hop = static_cast<size_t>(d.rate * kHopMs / 1000),
               window = static_cast<size_t>(d.rate * kWindowMs / 1000);
  std::vector<double> db;
  for (size_t at = 0; at + window <= d.samples.size(); at += hop)
    db.push_back(decibels(d.rms(at, window) + 1e-9));
  if (db.empty()) return {};
  const double silence = *std::max_element(db.begin(), db.end()) - kSilenceBelowPeak;
  std::vector<double> out;
  const int n = static_cast<int>(db.size());
  for (int k = 0; k < n; ++k) {
    auto at = [&](int i) { return db[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    const bool afterSilence = at(k) > silence && at(k - 1) <= silence;
    bool dip = at(k) > silence - 10;
    for (int j = k - kDipReach; j <= k + kDipReach && dip; ++j) dip = at(j) >= at(k) || j == k;
    double rise = 0;
    for (int j = k + 1; j <= k + kRiseReach; ++j) rise = std::max(rise, at(j) - at(k));
    if (afterSilence || (dip && rise >= riseDb)) out.push_back((k * kHopMs) + kWindowMs / 2);
  }
  return out;
}

// The sound above kHissHz: a fourth-order high-pass (two second-order sections, Butterworth Q).
Decoded hiss(const Decoded& d) {
  const double w = 2 * 3.14159265358979323846 * kHissHz / d.rate, c = std::cos(w),
               a = std::sin(w) / std::sqrt(2.0);
  const double b0 = (1 + c) / 2 / (1 + a), b1 = -(1 + c) / (1 + a), a1 = -2 * c / (1 + a),
               a2 = (1 - a) / (1 + a);
  Decoded out = d;
  for (int section = 0; section < 2; ++section) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : out.samples) {
      const double y = b0 * s + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = s;
      y2 = y1;
      y1 = y;
      s = static_cast<float>(y);
    }
  }
  return out;
}

// Where the voice's spectrum turns fastest, in milliseconds: the peaks of the distance between the
// cepstra of the 30 ms before and the 30 ms after each frame, over sound. A word run into its
// neighbour without a dip in energy still changes its sounds there.
std::vector<double> timbreChanges(const Decoded& d) {
  const auto f = pb::runtime::speech::melCepstrum(d.samples, d.rate);
  const int n = static_cast<int>(f.frames()), side = 3;
  if (n < 2 * side + 1) return {};
  const float loudest = *std::max_element(f.levelDb.begin(), f.levelDb.end());
  std::vector<double> change(static_cast<size_t>(n), 0.0);
  for (int i = side; i + side < n; ++i) {
    if (f.levelDb[static_cast<size_t>(i)] < loudest - kSilenceBelowPeak) continue;
    double sum = 0;
    for (int c = 0; c < pb::runtime::speech::FeatureFrames::kCoefficients; ++c) {
      double before = 0, after = 0;
      for (int k = 1; k <= side; ++k) {
        before += f.cepstra[static_cast<size_t>(i - k)][static_cast<size_t>(c)];
        after += f.cepstra[static_cast<size_t>(i + k)][static_cast<size_t>(c)];
      }
      sum += (after - before) * (after - before) / (side * side);
    }
    change[static_cast<size_t>(i)] = std::sqrt(sum);
  }
  std::vector<double> peaks;
  const int reach = 5;  // a peak is the greatest within 50 ms either side
  for (int i = 0; i < n; ++i) {
    bool peak = change[static_cast<size_t>(i)] > 0;
    for (int j = std::max(0, i - reach); j <= std::min(n - 1, i + reach) && peak; ++j)
      peak = j == i || change[static_cast<size_t>(j)] < change[static_cast<size_t>(i)];
    if (peak) peaks.push_back(i * pb::runtime::speech::FeatureFrames::kHopSeconds * 1000);
  }
  return peaks;
}

double nearest(const std::vector<double>& marks, double t) {
  double off = 1e9;
  for (double m : marks) off = std::min(off, std::fabs(m - t));
  return off;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Tally {
  size_t words = 0, within = 0;
  double worst = 0;
  std::string worstWord;
  void add(double off, const std::string& where) {
    ++words;
    within += off <= 80;
    if (off > worst) {
      worst = off;
      worstWord = where;
    }
  }
  double percent() const {
    return words ? 100.0 * static_cast<double>(within) / static_cast<double>(words) : 0;
  }
};

struct LanguageFigures {
  Tally onsets;
  // Split by whether an energy onset lies within 200 ms of the word's start: where none does, the
  // word is run into its neighbour on a voiced joint and the onset measure cannot judge it, so it
  // is judged by the nearest turn of the spectrum instead.
  Tally measurable, voicedJoints;
  // The turns come every few tens of milliseconds: the share of all moments of speech within
  // 80 ms of one is what that judgement gives by chance.
  Tally chance;
  // Judged by the onsets of the whole band or of the hiss above kHissHz, and the share of all
  // moments of speech each set of onsets is near by chance.
  Tally withHiss, onsetChance, withHissChance;
  std::vector<double> paces, rms;
  double peak = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The word starts of every line against the energy onsets of its sound, with the figures a
// listener would ask for beside them: pace over the speech alone and loudness, per language. The
// goal is 95 % of word starts within 80 ms in every language; a voice that times its own words
// (espeak-ng) meets it, an aligned one (Pico) is held to where it stands today, so a change that
// makes the aligner worse shows.
TEST(ReadAlong, WordStartsFallOnTheOnsetsOfTheVoice) {
  if (!fs::exists(kContent + "/sounds")) GTEST_SKIP() << "no generated sound in " << kContent;
  std::map<int, LanguageFigures> byLanguage;
  Tally joined;  // the short words a voice runs into their neighbour
  const std::map<int, std::vector<std::string>> shortWords = {{3, {"el", "una"}}, {4, {"et"}}};
  for (const NarratedLine& line : narratedLines(true)) {
    std::vector<Timing> timings;
    std::string problem;
    ASSERT_TRUE(readTimings(kContent + "/sounds/" + line.name + ".words.json", timings, problem))
        << line.name;
    const auto d = decode(soundPath(line.name), true);
    ASSERT_TRUE(d) << line.name;
    const std::vector<double> onsets = energyOnsets(*d), changes = timbreChanges(*d);
    std::vector<double> hissOnsets = energyOnsets(hiss(*d), kHissRiseDb);
    hissOnsets.insert(hissOnsets.end(), onsets.begin(), onsets.end());
    ASSERT_FALSE(onsets.empty()) << line.name;
    LanguageFigures& figures = byLanguage[line.language];
    const Speech speech = speechOf(*d);
    const double spoken = speech.seconds(d->rate) - pauseSeconds(*d, speech);
    const std::vector<char32_t> text = codePoints(line.subtitle);
    figures.paces.push_back(static_cast<double>(wordTokens(text).size()) * 60.0 / spoken);
    figures.rms.push_back(decibels(d->rms(speech.first, speech.last - speech.first)));
    figures.peak = std::max(figures.peak, static_cast<double>(d->peak()));
    const double first = 1000.0 * static_cast<double>(speech.first) / d->rate,
                 last = 1000.0 * static_cast<double>(speech.last) / d->rate;
    for (double t = first; t < last; t += 10) {
      figures.chance.add(nearest(changes, t), line.name);
      figures.onsetChance.add(nearest(onsets, t), line.name);
      figures.withHissChance.add(nearest(hissOnsets, t), line.name);
    }
    for (size_t w = 0; w < timings.size(); ++w) {
      const double t = static_cast<double>(timings[w].start);
      const double off = nearest(onsets, t);
      std::string word;
      for (size_t c = timings[w].first; c < timings[w].first + timings[w].count && c < text.size(); ++c)
        if (text[c] < 0x80) word += static_cast<char>(text[c]);
      const std::string where = line.name + " word " + std::to_string(w) + " \"" + word + "\"";
      figures.onsets.add(off, where);
      figures.withHiss.add(nearest(hissOnsets, t), where);
      if (off <= kOnsetReachMs)
        figures.measurable.add(off, where);
      else
        figures.voicedJoints.add(nearest(changes, t), where);
      const auto s = shortWords.find(line.language);
      if (s != shortWords.end() && std::count(s->second.begin(), s->second.end(), lower(word)))
        joined.add(off, where);
    }
  }
  // Languages whose narrator is aligned, and the share of word starts each reaches today.
  const std::map<int, double> alignedFloor = {{2, 92}, {3, 95}, {4, 87}, {6, 98}, {7, 93}};
  std::printf(
      "language  lines  wpm median  min    max    >135  rms dBFS  peak dBFS  starts <=80 ms  worst ms\n");
  for (const auto& [language, f] : byLanguage) {
    const Tally& t = f.onsets;
    const auto over = std::count_if(f.paces.begin(), f.paces.end(), [](double p) { return p > 135.0; });
    std::printf("%-9d %5zu  %10.1f  %5.1f  %5.1f  %4d  %8.1f  %9.1f  %13.1f%%  %8.0f  %s\n", language,
                f.paces.size(), median(f.paces), *std::min_element(f.paces.begin(), f.paces.end()),
                *std::max_element(f.paces.begin(), f.paces.end()), static_cast<int>(over), median(f.rms),
                decibels(f.peak), t.percent(), t.worst, t.worstWord.c_str());
    std::printf("          with an onset within 200 ms: %zu words, %.1f%% within 80 ms, worst %.0f ms %s\n",
                f.measurable.words, f.measurable.percent(), f.measurable.worst,
                f.measurable.worstWord.c_str());
    std::printf(
        "          voiced joints, by the spectrum's turns: %zu words, %.1f%% within 80 ms, worst %.0f ms "
        "%s\n",
        f.voicedJoints.words, f.voicedJoints.percent(), f.voicedJoints.worst,
        f.voicedJoints.worstWord.c_str());
    std::printf(
        "          any moment of speech by chance: %.1f%% within 80 ms of a turn, %.1f%% of an onset\n",
        f.chance.percent(), f.onsetChance.percent());
    std::printf(
        "          with the onsets of the hiss above %.0f Hz: %.1f%% within 80 ms, worst %.0f ms %s; by "
        "chance "
        "%.1f%%\n",
        kHissHz, f.withHiss.percent(), f.withHiss.worst, f.withHiss.worstWord.c_str(),
        f.withHissChance.percent());
    const auto floor = alignedFloor.find(language);
    EXPECT_GE(t.percent(), floor == alignedFloor.end() ? 95.0 : floor->second) << "language " << language;
  }
  std::printf(
      "word onsets of es \"el\", \"una\", fr \"et\": %zu words, %.1f %% within 80 ms, worst %.0f ms (%s)\n",
      joined.words, joined.percent(), joined.worst, joined.worstWord.c_str());
  EXPECT_GT(joined.words, 20u);
  EXPECT_GE(joined.percent(), 86.0);
}

}  // namespace
