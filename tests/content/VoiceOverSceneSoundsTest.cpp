// Plays every book on the virtual clock with the generated content and listens to the mixed
// output: while a line is read, music and scene sounds together stay at least 12 dB under the
// narrator, and the mix never clips.
//
// Each story plays twice, identically: once as the child hears it and once with the narrator's
// channels left out of the output (the application still sees their volumes, so it behaves the
// same). The second capture is the music and the scene sounds as they sounded under the voice;
// the difference of the two is the voice. A line's voice level is its speech's RMS (first to
// last sound); the background is measured over every 400 ms window of that speech.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/books/ScriptEntry.h"
#include "app/utils/Audio.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "content/SoundFiles.h"
#include "runtime/sound/HeadlessSoundMixer.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr size_t kWindow = kRate * 4 / 10;  // frames
constexpr size_t kHop = kRate / 10;
constexpr double kLeast = 12.0;  // dB of voice over music and scene sounds

// What one frame of the run held: the frames mixed by its end, the narration line sounding
// (-1 for none) and whether a scene sound played.
struct Mark {
  size_t frames = 0;
  int line = -1;
  bool cue = false;
  bool operator==(const Mark&) const = default;
};

struct StoryRun {
  std::vector<float> mix;  // interleaved stereo
  std::vector<Mark> marks;
};

int lineSounding(Main& m, ViewBook& book) {
  Audio& a = *m.audio;
  if (!a.isFilePlaying(1) || a.isFilePaused(1) || a.fileVolume(1) <= 0) return -1;
  if (book.subIndex() >= book.sub_array.size()) return -1;
  ScriptEntry e = ScriptEntry::parse(book.sub_array[book.subIndex()]);
  return e.kind == ScriptEntry::Kind::Line ? e.number : -1;
}

StoryRun play(const std::string& name, unsigned lng, std::set<std::string> muted) {
  test::HarnessOptions o;
  o.contentDir = PB_CONTENT_DIR;
  o.mutedSoundTags = std::move(muted);
  test::BookHarness h(o);
  StoryRun run;
  if (!h.startApp()) return run;
  h.main().so->write("appLng", lng);
  h.advance(8);  // the home screen's greeting is over
  ViewBook* book = h.book(name);
  if (!book) return run;
  h.mixer().setCapture(true);
  h.mixer().clearCaptured();
  h.main().content->changeView(name);
  for (int frame = 0; frame < 600 * 60 && h.activeView() != "home"; ++frame) {
    h.advance(1.0 / 60);
    run.marks.push_back({h.mixer().captured().size() / 2, lineSounding(h.main(), *book),
                         h.main().audio->isFilePlaying(2) || h.main().audio->isFilePlaying(3)});
  }
  run.mix = h.mixer().captured();
  return run;
}

double meanSquare(const std::vector<float>& a, const std::vector<float>* minus, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from * 2; i < to * 2; ++i) {
    const double v = a[i] - (minus ? (*minus)[i] : 0.0f);
    sum += v * v;
  }
  return to > from ? sum / static_cast<double>((to - from) * 2) : 0.0;
}

double dB(double meanSq) {
  return 10 * std::log10(std::max(meanSq, 1e-20));
}

struct Moment {
  std::string book;
  unsigned lng = 0;
  int line = -1;
  double gap = 1e9;      // dB of the line's voice over the loudest window of the rest
  double voice = 0;      // dBFS
  double backing = 0;    // dBFS, that window
  double atSeconds = 0;  // the window's start, from the line's start
  bool cue = false;      // a scene sound played in that window
};

// The worst window of each line of a story.
std::vector<Moment> linesOf(const std::string& book, unsigned lng, const StoryRun& full,
                            const StoryRun& backing) {
  std::vector<Moment> out;
  size_t begin = 0;
  for (size_t i = 0; i < full.marks.size(); ++i) {
    const Mark& mk = full.marks[i];
    const size_t start = i ? full.marks[i - 1].frames : 0;
    const bool same = i && full.marks[i - 1].line == mk.line;
    if (!same) begin = start;
    const bool last = i + 1 == full.marks.size() || full.marks[i + 1].line != mk.line;
    if (mk.line < 0 || !last) continue;
    const size_t end = mk.frames;
    // The voice's first and last sound within the line.
    float peak = 0;
    for (size_t f = begin * 2; f < end * 2; ++f)
      peak = std::max(peak, std::fabs(full.mix[f] - backing.mix[f]));
    size_t first = end, lastSound = begin;
    for (size_t f = begin; f < end; ++f)
      if (std::fabs(full.mix[f * 2] - backing.mix[f * 2]) > peak * 0.01f) {
        first = std::min(first, f);
        lastSound = f + 1;
      }
    if (first >= lastSound) continue;
    Moment m{book, lng, mk.line};
    m.voice = dB(meanSquare(full.mix, &backing.mix, first, lastSound));
    for (size_t at = first; at < lastSound; at += kHop) {
      const size_t to = std::min(at + kWindow, end),
                   from = to > kWindow ? std::max(begin, to - kWindow) : begin;
      const double rest = dB(meanSquare(backing.mix, nullptr, from, to));
      if (m.voice - rest < m.gap) {
        m.gap = m.voice - rest;
        m.backing = rest;
        m.atSeconds = static_cast<double>(from - begin) / kRate;
        m.cue = false;
        for (const Mark& c : full.marks)
          if (c.frames > from && c.frames <= to + kHop) m.cue = m.cue || c.cue;
      }
      if (to == end) break;
    }
    out.push_back(m);
  }
  return out;
}

// RMS and peak of the mix over every stretch where a scene sound plays, apart where a line
// is read and where none is: a listening check by levels.
struct Level {
  double sum = 0;
  size_t frames = 0;
  float peak = 0;
  void add(const std::vector<float>& mix, size_t from, size_t to) {
    sum += meanSquare(mix, nullptr, from, to) * static_cast<double>(to - from);
    frames += to - from;
    for (size_t f = from * 2; f < to * 2; ++f) peak = std::max(peak, std::fabs(mix[f]));
  }
  std::string text() const {
    if (!frames) return "          none          ";
    char out[64];
    std::snprintf(out, sizeof out, "RMS %6.1f, peak %6.1f", dB(sum / static_cast<double>(frames)),
                  20 * std::log10(std::max(peak, 1e-9f)));
    return out;
  }
};

void printSceneSoundLevels(const std::string& book, unsigned lng, const StoryRun& full, float& loudest) {
  Level voiced, alone;
  size_t from = 0;
  for (size_t i = 0; i < full.marks.size(); ++i) {
    const Mark& mk = full.marks[i];
    const size_t start = i ? full.marks[i - 1].frames : 0;
    if (!mk.cue) continue;
    if (i == 0 || !full.marks[i - 1].cue) from = start, voiced = alone = Level{};
    (mk.line >= 0 ? voiced : alone).add(full.mix, start, mk.frames);
    if (i + 1 < full.marks.size() && full.marks[i + 1].cue) continue;
    loudest = std::max({loudest, voiced.peak, alone.peak});
    std::printf("scene sound %s/%u at %6.1f s for %4.1f s, mix dBFS: with the voice %s; without %s\n",
                book.c_str(), lng, static_cast<double>(from) / kRate,
                static_cast<double>(mk.frames - from) / kRate, voiced.text().c_str(), alone.text().c_str());
  }
}

TEST(VoiceOverSceneSounds, MusicAndSceneSoundsStay12DecibelsUnderEveryLine) {
  if (!fs::exists(std::string(PB_CONTENT_DIR) + "/sounds/book1/storm.mp3"))
    GTEST_SKIP() << "no generated sound in " << PB_CONTENT_DIR;
  std::vector<Moment> all;
  float loudest = 0;
  // English, and Italian, whose lines meet the loudest cues.
  for (unsigned lng : {2u, 7u}) {
    for (int b = 1; b <= 7; ++b) {
      const std::string book = "book" + std::to_string(b);
      SCOPED_TRACE(book + " in language " + std::to_string(lng));
      const StoryRun full = play(book, lng, {});
      const StoryRun backing = play(book, lng, {"file1", "span"});
      ASSERT_FALSE(full.marks.empty());
      ASSERT_EQ(full.marks, backing.marks) << "the two plays of the story went apart";
      ASSERT_EQ(full.mix.size(), backing.mix.size());
      // Outside the lines the two plays are the same sound.
      for (size_t i = 1; i < full.marks.size(); ++i) {
        if (full.marks[i].line >= 0 || full.marks[i - 1].line >= 0) continue;
        ASSERT_LT(meanSquare(full.mix, &backing.mix, full.marks[i - 1].frames, full.marks[i].frames), 1e-12)
            << "at frame " << i;
      }
      for (const Moment& m : linesOf(book, lng, full, backing)) all.push_back(m);
      printSceneSoundLevels(book, lng, full, loudest);
    }
  }
  ASSERT_GT(all.size(), 100u);
  std::sort(all.begin(), all.end(), [](const Moment& a, const Moment& b) { return a.gap < b.gap; });
  std::printf("voice over music and scene sounds, worst lines of %zu:\n", all.size());
  std::printf("  book   lng line   gap dB  voice dBFS  rest dBFS  at s  scene sound\n");
  for (size_t i = 0; i < std::min<size_t>(12, all.size()); ++i) {
    const Moment& m = all[i];
    std::printf("  %s %3u %4d %8.1f %11.1f %10.1f %5.1f  %s\n", m.book.c_str(), m.lng, m.line, m.gap, m.voice,
                m.backing, m.atSeconds, m.cue ? "yes" : "no");
  }
  std::printf("  the worst line of each book:");
  for (int b = 1; b <= 7; ++b) {
    const std::string book = "book" + std::to_string(b);
    auto it = std::find_if(all.begin(), all.end(), [&](const Moment& m) { return m.book == book; });
    if (it != all.end()) std::printf(" %s %u/%d %.1f dB;", book.c_str(), it->lng, it->line, it->gap);
  }
  std::printf("\n");
  int under = 0;
  for (const Moment& m : all) under += m.gap < kLeast;
  EXPECT_EQ(under, 0) << "lines where music and scene sounds come within " << kLeast << " dB of the voice";
  EXPECT_LT(loudest, 0.999f) << "the mix clips";
}

}  // namespace
}  // namespace pb
