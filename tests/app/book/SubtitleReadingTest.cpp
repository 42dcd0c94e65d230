// Every subtitle line of every book, in English and in Arabic, drawn on its own scene with the
// generated pictures: the glyphs must stand out from what surrounds them by at least 4.5:1 (the
// halo has to hide the picture behind the letters, however bright it is), and Arabic rows must
// keep the size, spacing and marks that every other language's rows get.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/books/ScriptEntry.h"
#include "app/books/SubtitleRows.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/display/Stage.h"
#include "engine/filters/Dilation.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/text/TextLayout.h"

namespace pb {
namespace {

bool haveBuiltContent() {
  return std::filesystem::exists(std::string(PB_CONTENT_DIR) + "/sounds/book1/2/0.mp3") &&
         std::filesystem::exists(std::string(PB_CONTENT_DIR) + "/book1/1_bg.webp");
}

// Relative luminance of an sRGB pixel, as contrast ratios are defined on it.
double luminance(const std::uint8_t* p) {
  auto linear = [](std::uint8_t c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double contrast(double lighter, double darker) {
  return (std::max(lighter, darker) + 0.05) / (std::min(lighter, darker) + 0.05);
}

// Glyph coverage of the subtitle in screen pixels: the field's own raster put where the field
// sits on the stage. The stage is unrotated and one pixel per unit in this test.
struct GlyphMask {
  int x0 = 0, y0 = 0, width = 0, height = 0;
  std::vector<std::uint8_t> cover;
  std::uint8_t at(int x, int y) const {
    x -= x0, y -= y0;
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : cover[static_cast<std::size_t>(y) * width + x];
  }
};

GlyphMask maskOf(const engine::TextField& field) {
  GlyphMask m;
  const auto& layout = field.layout();
  engine::Bitmap raster = engine::TextLayout::rasterize(layout, field.format(), field.options());
  engine::Point origin = field.localToGlobal({0, 0});
  m.x0 = static_cast<int>(std::lround(origin.x));
  m.y0 = static_cast<int>(std::lround(origin.y));
  m.width = raster.width;
  m.height = raster.height;
  m.cover.resize(static_cast<std::size_t>(m.width) * m.height);
  for (std::size_t i = 0; i < m.cover.size(); ++i) m.cover[i] = raster.rgba[i * 4 + 3];
  return m;
}

// The glyphs' own brightness against the brightest of the pixels that lie within `ring` pixels
// of ink but carry none of it (the 99th percentile, so one stray pixel does not decide).
struct Reading {
  double glyph = 0, surround = 0, ratio = 0;
  std::size_t ringPixels = 0;
};

// The mask on a larger canvas, `margin` pixels bigger on every side, grown by `radius` pixels
// from the pixels whose coverage is at least `ink`.
GlyphMask grownMask(const GlyphMask& mask, int margin, float radius, std::uint8_t ink) {
  GlyphMask g = mask;
  g.x0 -= margin, g.y0 -= margin, g.width += 2 * margin, g.height += 2 * margin;
  g.cover.assign(static_cast<std::size_t>(g.width) * g.height, 0);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.cover[static_cast<std::size_t>(y) * mask.width + x] >= ink)
        g.cover[static_cast<std::size_t>(y + margin) * g.width + x + margin] = 255;
  engine::Dilation::grow(g.cover, g.width, g.height, radius);
  return g;
}

Reading readingOf(const engine::Bitmap& frame, const GlyphMask& mask, int ring) {
  // The ring: pixels within `ring` of ink (coverage of at least half), leaving out the pixel
  // next to any trace of ink, which a glyph drawn at a fraction of a pixel may still tint.
  GlyphMask reach = grownMask(mask, ring, static_cast<float>(ring) - 0.5f, 128);
  GlyphMask touched = grownMask(mask, ring, 0.5f, 1);
  std::vector<double> core, around;
  for (int y = std::max(0, reach.y0); y < std::min(frame.height, reach.y0 + reach.height); ++y) {
    for (int x = std::max(0, reach.x0); x < std::min(frame.width, reach.x0 + reach.width); ++x) {
      if (mask.at(x, y) >= 250)
        core.push_back(luminance(frame.pixel(x, y)));
      else if (reach.at(x, y) >= 128 && touched.at(x, y) == 0)
        around.push_back(luminance(frame.pixel(x, y)));
    }
  }
  Reading r;
  if (core.empty() || around.empty()) return r;
  std::nth_element(core.begin(), core.begin() + core.size() / 2, core.end());
  r.glyph = core[core.size() / 2];
  auto high = around.begin() + static_cast<std::ptrdiff_t>(around.size() * 99 / 100);
  std::nth_element(around.begin(), high, around.end());
  r.surround = *high;
  r.ratio = contrast(r.glyph, r.surround);
  r.ringPixels = around.size();
  return r;
}

struct Sample {
  std::string book, text;
  int lng = 0;
  const char* when = "";
  Reading reading;
};

class SubtitleReading : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveBuiltContent()) GTEST_SKIP() << "the pictures and narration are made by the content build";
    test::HarnessOptions o;
    o.contentDir = PB_CONTENT_DIR;
    h_ = std::make_unique<test::BookHarness>(o);
    ASSERT_TRUE(h_->startApp());
    h_->main().so->write("isSub", true);
    h_->advance(8);
  }

  std::optional<engine::Bitmap> frame() { return h_->host().captureFrame(); }

  // Plays `book` in `lng` to its end and calls `atLine` twice for every subtitle: when it has
  // faded in, and when its narration has ended (shown fully opaque for that frame).
  void play(const std::string& name, unsigned lng,
            const std::function<void(ViewBook&, const char*)>& atLine) {
    h_->main().so->write("appLng", lng);
    ViewBook* book = h_->book(name);
    ASSERT_NE(book, nullptr);
    h_->main().content->changeView(name);
    std::string shown;
    bool fadingIn = false;
    bool done = h_->runUntil(
        [&] {
          const auto& sub = book->tSub;
          if (!sub || sub->parent() != book) return h_->activeView() == "home";
          if (sub->text() != shown && sub->alpha() >= 0.999f) {
            shown = sub->text();
            fadingIn = true;
            atLine(*book, "shown");
          } else if (fadingIn && sub->text() == shown && sub->alpha() < 0.999f) {
            fadingIn = false;
            float alpha = sub->alpha();
            sub->setAlpha(1);
            atLine(*book, "ending");
            sub->setAlpha(alpha);
          }
          return h_->activeView() == "home";
        },
        900);
    ASSERT_TRUE(done) << name << " did not return home";
  }

  std::unique_ptr<test::BookHarness> h_;
};

TEST_F(SubtitleReading, GlyphsStandOutFromEveryScene) {
  // The ring checked is 3 units wide: about a twentieth of the subtitle's size, the least an
  // outline needs to keep each letter apart from the picture.
  constexpr int kRing = 3;
  constexpr double kMinContrast = 4.5;
  ASSERT_FLOAT_EQ(h_->host().stage().contentScaleFactor(), 1.0f);
  std::vector<Sample> samples;
  for (unsigned lng : {2u, 8u}) {
    for (int b = 1; b <= 7; ++b) {
      std::string name = "book" + std::to_string(b);
      SCOPED_TRACE(name + " language " + std::to_string(lng));
      play(name, lng, [&](ViewBook& book, const char* when) {
        auto f = frame();
        ASSERT_TRUE(f);
        Sample s{name, book.tSub->text(), static_cast<int>(lng), when,
                 readingOf(*f, maskOf(*book.tSub->field()), kRing)};
        EXPECT_GT(s.reading.ringPixels, 100u) << s.text;
        // White letters: a mask that missed them would read darker here.
        EXPECT_GT(s.reading.glyph, 0.8) << s.text;
        EXPECT_GE(s.reading.ratio, kMinContrast) << name << " (" << when << "): glyph " << s.reading.glyph
                                                 << " against " << s.reading.surround << "\n"
                                                 << s.text;
        samples.push_back(std::move(s));
      });
    }
  }
  ASSERT_FALSE(samples.empty());
  for (unsigned lng : {2u, 8u}) {
    const Sample* worst = nullptr;
    std::size_t count = 0;
    for (const auto& s : samples)
      if (s.lng == static_cast<int>(lng)) {
        ++count;
        if (!worst || s.reading.ratio < worst->reading.ratio) worst = &s;
      }
    ASSERT_NE(worst, nullptr);
    std::cout << "language " << lng << ": " << count << " subtitle frames, lowest glyph-to-surround contrast "
              << worst->reading.ratio << ":1 in " << worst->book << " (" << worst->when << ")\n";
  }
}

// Arabic rows take the rule every language takes: the label's size (the Arabic face 20 larger),
// shrunk only for a row too wide for the box, rows evenly spaced and all inside the box, placed
// by the line's alignment code (centred on one another when it puts them at a side); and every
// glyph of an Arabic row comes from the Arabic face, so no vowel mark is left to a face without it.
TEST_F(SubtitleReading, ArabicRowsKeepTheSizeRuleSpacingAndAlignment) {
  const engine::FontFace* arabicFace =
      engine::FontRegistry::faceFor(h_->main().fonts().chain(Txt::kArabicFont, false), U'\u0628');
  ASSERT_NE(arabicFace, nullptr);
  std::map<unsigned, int> shrunk, lines;
  for (unsigned lng : {2u, 8u}) {
    for (int b = 1; b <= 7; ++b) {
      std::string name = "book" + std::to_string(b);
      play(name, lng, [&](ViewBook& book, const char* when) {
        if (std::string(when) != "shown") return;
        const Txt& sub = *book.tSub;
        const engine::TextField& field = *sub.field();
        const auto& layout = field.layout();
        const bool arabic = MK::isArabic(sub.text());
        ASSERT_EQ(arabic, lng == 8) << sub.text();
        ++lines[lng];
        const float rule = static_cast<float>(sub.baseSize() + (arabic ? Txt::kArabicSizeIncrement : 0));
        float widest = 0;
        for (const auto& row : layout.rows) widest = std::max(widest, row.width / layout.scale);
        if (layout.fontSize < rule) {
          ++shrunk[lng];
          // Shrunk only because a row would not fit across at one size more.
          EXPECT_GT(widest * (layout.fontSize + 1) / layout.fontSize, field.boxWidth()) << sub.text();
        }
        EXPECT_LE(layout.textHeight, layout.height + 0.5f) << sub.text();
        const float pitch = arabic ? SubtitleRows::kArabicRowPitch : 1.4f;
        for (std::size_t i = 1; i < layout.rows.size(); ++i)
          EXPECT_NEAR((layout.rows[i].baseline - layout.rows[i - 1].baseline) / layout.scale,
                      pitch * layout.fontSize, 1.0)
              << sub.text();
        auto entry = ScriptEntry::parse(book.sub_array.at(book.subIndex()));
        auto code = book.align_array.count(entry.number) ? book.align_array.at(entry.number) : "";
        char side = code.empty() ? ' ' : code[0];
        // Arabic rows at a side are centred on one another in a box as wide as the widest.
        if (arabic) side = ' ';
        for (const auto& row : layout.rows) {
          float left = row.x / layout.scale, right = left + row.width / layout.scale;
          float expected = side == 'l' ? 0 : side == 'r' ? layout.width : layout.width / 2;
          float actual = side == 'l' ? left : side == 'r' ? right : (left + right) / 2;
          EXPECT_NEAR(actual, expected, 1) << "code \"" << code << "\": " << sub.text();
        }
        for (const auto& g : layout.glyphs) {
          char32_t c = layout.text[g.cluster];
          EXPECT_TRUE(g.glyph != 0 && (c < 0x0600 || c > 0x06FF || g.face == arabicFace)) << sub.text();
        }
      });
    }
  }
  for (unsigned lng : {2u, 8u})
    std::cout << "language " << lng << ": " << lines[lng] << " subtitles, " << shrunk[lng]
              << " shrunk for a row too wide\n";
}

}  // namespace
}  // namespace pb
