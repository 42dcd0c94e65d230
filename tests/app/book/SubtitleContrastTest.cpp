// Every subtitle line of every book, in English and in Arabic, on a wide phone (2400x1080) and a
// 4:3 tablet (2048x1536), read off the frame as the child sees it: the text with its halo must
// stand out from the picture round it by 4.5:1 at least, and the lit word by 3:1, in a colour
// plainly apart from the rest of the line. Lists the ten lines that read worst; with
// PB_CONTRAST_SHOTS naming a folder, their frames are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/books/ScriptEntry.h"
#include "app/support/SubtitleContrast.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "runtime/host/Host.h"

namespace pb {
namespace {

constexpr double kTextContrast = 4.5;
constexpr double kLitContrast = 3.0;
// Two colours this far apart in CIE L*a*b* are told apart at a glance, not only side by side.
constexpr double kLitApart = 40;

struct Screen {
  const char* name;
  int width, height;
};

struct LineReading {
  std::string screen, book, text;
  unsigned lng = 0;
  int line = 0;
  test::TextReading reading;
  double t = 0;
};

bool haveBuiltContent() {
  return std::filesystem::exists(std::string(PB_CONTENT_DIR) + "/sounds/book1/2/0.mp3") &&
         std::filesystem::exists(std::string(PB_CONTENT_DIR) + "/book1/1_bg.webp");
}

int lineNumber(const ViewBook& book) {
  if (book.subIndex() >= book.sub_array.size()) return -1;
  ScriptEntry e = ScriptEntry::parse(book.sub_array[book.subIndex()]);
  return e.kind == ScriptEntry::Kind::Line ? e.number : -1;
}

// Plays `name` to its end and calls `atLine` when each subtitle has faded in and again 2.5 s later
// (for every line but the shortest), when the picture has moved on and another word is lit.
void play(test::BookHarness& h, const std::string& name, unsigned lng,
          const std::function<void(ViewBook&)>& atLine) {
  h.main().so->write("appLng", lng);
  ViewBook* book = h.book(name);
  ASSERT_NE(book, nullptr);
  h.main().content->changeView(name);
  std::string shown;
  double shownAt = 0;
  bool midway = false;
  bool done = h.runUntil(
      [&] {
        const auto& sub = book->tSub;
        if (!sub || sub->parent() != book) return h.activeView() == "home";
        if (sub->text() != shown && sub->alpha() >= 0.999f) {
          shown = sub->text();
          shownAt = h.now();
          midway = false;
          atLine(*book);
        } else if (!midway && sub->text() == shown && sub->alpha() >= 0.999f && h.now() - shownAt >= 2.5) {
          midway = true;
          atLine(*book);
        }
        return h.activeView() == "home";
      },
      900);
  ASSERT_TRUE(done) << name << " did not return home";
}

std::string describe(const LineReading& r) {
  char text[160], lit[64] = "no lit word";
  std::snprintf(text, sizeof text, "%-9s %s %s line %2d  text %5.2f:1", r.screen.c_str(),
                r.lng == 8 ? "ar" : "en", r.book.c_str(), r.line, r.reading.ratio);
  if (r.reading.lit)
    std::snprintf(lit, sizeof lit, "lit word %5.2f:1, %3.0f apart", r.reading.litRatio, r.reading.litApart);
  return std::string(text) + "  " + lit;
}

struct ScreenAndLanguage {
  Screen screen;
  unsigned lng;
};

class SubtitleOnScreens : public ::testing::TestWithParam<ScreenAndLanguage> {
 protected:
  void SetUp() override {
    if (!haveBuiltContent()) GTEST_SKIP() << "the pictures and narration are made by the content build";
  }

  // Every line of every book (or of those PB_CONTRAST_BOOKS names) in one language on one screen.
  std::vector<LineReading> readAll(const Screen& screen, unsigned lng) {
    std::vector<LineReading> out;
    test::HarnessOptions o;
    o.contentDir = PB_CONTENT_DIR;
    o.width = screen.width;
    o.height = screen.height;
    test::BookHarness h(o);
    EXPECT_TRUE(h.startApp());
    h.main().so->write("isSub", true);
    h.advance(8);
    const char* only = std::getenv("PB_CONTRAST_BOOKS");
    for (int b = 1; b <= 7; ++b) {
      std::string name = "book" + std::to_string(b);
      if (only && std::string(only).find(name) == std::string::npos) continue;
      play(h, name, lng, [&](ViewBook& book) { out.push_back(readLine(h, book, screen, name, lng)); });
    }
    return out;
  }

  static LineReading readLine(test::BookHarness& h, ViewBook& book, const Screen& screen,
                              const std::string& name, unsigned lng) {
    LineReading r{screen.name, name, book.tSub->text(), lng, lineNumber(book), {}, h.now()};
    auto frame = h.host().captureFrame();
    EXPECT_TRUE(frame);
    if (!frame) return r;
    const engine::Stage& stage = h.host().stage();
    const float scale = stage.contentScaleFactor();
    const auto& field = *book.tSub->field();
    engine::Point at = field.localToGlobal({0, 0});
    // The stage is centred on the screen, at one scale.
    engine::Point origin{(frame->width - stage.stageWidth() * scale) / 2 + at.x * scale,
                         (frame->height - stage.stageHeight() * scale) / 2 + at.y * scale};
    r.reading = test::SubtitleContrast::read(*frame, field, origin);
    EXPECT_TRUE(r.reading.valid) << describe(r);
    // White letters: a glyph mask off its place would read darker.
    EXPECT_GT(r.reading.text, 0.8) << describe(r);
    if (const char* shots = std::getenv("PB_CONTRAST_SHOTS")) {
      char file[512];
      std::snprintf(file, sizeof file, "%s/%s_%s_%s_%02d_%.0f.png", shots, screen.name,
                    lng == 8 ? "ar" : "en", name.c_str(), r.line, r.t * 10);
      h.host().screenshot(file);
    }
    return r;
  }
};

// Each line once, at the frame where it read worst.
std::vector<LineReading> worstFramePerLine(std::vector<LineReading> all) {
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a.reading.ratio < b.reading.ratio; });
  std::vector<LineReading> lines;
  for (auto& r : all)
    if (std::none_of(lines.begin(), lines.end(),
                     [&](const auto& l) { return l.book == r.book && l.line == r.line; }))
      lines.push_back(std::move(r));
  return lines;
}

TEST_P(SubtitleOnScreens, EveryLineAndItsLitWordReadOnTheirPicture) {
  const auto& [screen, lng] = GetParam();
  std::vector<LineReading> all = readAll(screen, lng);
  ASSERT_FALSE(all.empty());
  for (const auto& r : all) {
    EXPECT_GE(r.reading.ratio, kTextContrast) << describe(r) << "\n" << r.text;
    if (!r.reading.lit) continue;
    EXPECT_GE(r.reading.litRatio, kLitContrast) << describe(r) << "\n" << r.text;
    EXPECT_GE(r.reading.litApart, kLitApart) << describe(r) << "\n" << r.text;
  }
  std::size_t lit = std::count_if(all.begin(), all.end(), [](const auto& r) { return r.reading.lit; });
  EXPECT_GT(lit, all.size() / 2) << "most frames show a lit word";
  const LineReading* dimmest = nullptr;
  for (const auto& r : all)
    if (r.reading.lit && (!dimmest || r.reading.litRatio < dimmest->reading.litRatio)) dimmest = &r;
  std::vector<LineReading> lines = worstFramePerLine(all);
  std::printf("%zu lines, %zu frames (%zu with a lit word)\n", lines.size(), all.size(), lit);
  // One line each, the figure first, so the lists of every screen and language sort together.
  for (std::size_t i = 0; i < std::min<std::size_t>(10, lines.size()); ++i)
    std::printf("worst: %6.2f  %s\n", lines[i].reading.ratio, describe(lines[i]).c_str());
  if (dimmest) std::printf("dimmest lit word: %s\n", describe(*dimmest).c_str());
}

INSTANTIATE_TEST_SUITE_P(EnglishAndArabic, SubtitleOnScreens,
                         ::testing::Values(ScreenAndLanguage{{"2400x1080", 2400, 1080}, 2},
                                           ScreenAndLanguage{{"2400x1080", 2400, 1080}, 8},
                                           ScreenAndLanguage{{"2048x1536", 2048, 1536}, 2},
                                           ScreenAndLanguage{{"2048x1536", 2048, 1536}, 8}),
                         [](const auto& p) {
                           return std::string(p.param.lng == 8 ? "ar_" : "en_") + p.param.screen.name;
                         });

}  // namespace
}  // namespace pb
