// Text layout: box sizes of the auto-size modes and auto-scale, row breaking, font fallback,
// Arabic shaping and right-to-left order, rasterising at physical resolution.
#include <gtest/gtest.h>

#include <algorithm>

#include "TextTestSupport.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace pb::engine {
namespace {

using testing::testFonts;

TextLayoutResult lay(std::string_view text, TextFormat f, TextOptions o, float w, float h, float scale = 1) {
  return TextLayout::layout(testFonts(), text, f, o, w, h, scale);
}

TextFormat format(float size, std::string font = "PoppinsSB") {
  TextFormat f;
  f.size = size;
  f.font = std::move(font);
  return f;
}

std::string rowText(const TextLayoutResult& r, const TextRow& row) {
  std::string s;
  for (int i = row.start; i < row.end; ++i) s += static_cast<char>(r.text[i]);
  return s;
}

TEST(TextLayoutTest, FontsAreRegistered) {
  ASSERT_TRUE(testFonts().hasFamily("PoppinsSB"));
  ASSERT_TRUE(testFonts().hasFamily("Arial"));
  ASSERT_FALSE(testFonts().chain("PoppinsSB", false).faces.empty());
}

TEST(TextLayoutTest, AutoSizeModesMeasureTheBox) {
  TextOptions o;
  o.padding = 10;
  const std::string text = "Once upon a time there was a little fox";
  o.autoSize = AutoSize::BothDirections;
  auto both = lay(text, format(40), o, 100, 100);
  ASSERT_EQ(both.rows.size(), 1u);  // both sides follow: no wrapping
  EXPECT_NEAR(both.width, both.textWidth + 20, 0.01);
  EXPECT_NEAR(both.height, both.textHeight + 20, 0.01);
  EXPECT_GT(both.textWidth, 400);
  EXPECT_GT(both.textHeight, 40);
  EXPECT_LT(both.textHeight, 80);

  o.autoSize = AutoSize::Horizontal;
  auto horizontal = lay(text, format(40), o, 100, 100);
  EXPECT_NEAR(horizontal.width, both.width, 0.01);
  EXPECT_FLOAT_EQ(horizontal.height, 100);

  o.autoSize = AutoSize::Vertical;
  auto vertical = lay(text, format(40), o, 300, 100);
  EXPECT_FLOAT_EQ(vertical.width, 300);
  EXPECT_GE(vertical.rows.size(), 2u);
  EXPECT_NEAR(vertical.height, vertical.textHeight + 20, 0.01);
  EXPECT_GT(vertical.height, both.height * 1.8);
  for (auto& row : vertical.rows) EXPECT_LE(row.width, 280.5f) << rowText(vertical, row);

  o.autoSize = AutoSize::None;
  auto fixed = lay(text, format(40), o, 300, 100);
  EXPECT_FLOAT_EQ(fixed.width, 300);
  EXPECT_FLOAT_EQ(fixed.height, 100);
  EXPECT_FLOAT_EQ(fixed.fontSize, 40);  // too long, but auto-scale is off
}

TEST(TextLayoutTest, AutoScaleShrinksUntilTheTextFits) {
  TextOptions o;
  o.autoScale = true;
  o.wordWrap = false;
  auto r = lay("A very long subtitle that does not fit in the box", format(64), o, 600, 200);
  EXPECT_LT(r.fontSize, 64);
  EXPECT_GE(r.fontSize, 10);
  EXPECT_LE(r.textWidth, 600.5);
  // One size up would not fit: the largest whole size is chosen.
  TextOptions plain = o;
  plain.autoScale = false;
  auto bigger =
      lay("A very long subtitle that does not fit in the box", format(r.fontSize + 1), plain, 600, 200);
  EXPECT_GT(bigger.textWidth, 600);

  auto fits = lay("Short", format(64), o, 600, 200);
  EXPECT_FLOAT_EQ(fits.fontSize, 64);

  // With wrapping the height is what limits the size.
  o.wordWrap = true;
  auto wrapped = lay("one two three four five six seven eight nine ten eleven", format(80), o, 300, 200);
  EXPECT_LT(wrapped.fontSize, 80);
  EXPECT_LE(wrapped.textHeight, 200.5);
  EXPECT_GE(wrapped.rows.size(), 2u);
}

// The search for the size starts from a guess; whatever the guess, the result must be the
// largest whole size at which the text fits, as trying every size finds it.
TEST(TextLayoutTest, AutoScaleFindsTheLargestFittingSizeWhateverTheGuess) {
  struct Case {
    const char* text;
    bool wrap;
    float size, width, height;
  };
  const Case cases[] = {
      {"A very long subtitle that does not fit in the box", false, 64, 600, 200},
      {"Three rows\nof a subtitle\nthat is far too wide for its box", false, 64, 500, 120},
      {"one two three four five six seven eight nine ten eleven", true, 80, 300, 200},
      {"Wrapped words shrink in steps, rows drop as the size falls", true, 90, 420, 130},
      {"\xD9\x83\xD8\xA7\xD9\x86 \xD9\x8A\xD8\xA7 \xD9\x85\xD8\xA7 \xD9\x83\xD8\xA7\xD9\x86", false, 70, 150,
       300},
      {"x", false, 40, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextOptions o;
    o.autoScale = true;
    o.wordWrap = c.wrap;
    TextFormat f = format(c.size, "Arial");
    auto scaled = lay(c.text, f, o, c.width, c.height);
    TextOptions plain = o;
    plain.autoScale = false;
    float expected = 1;
    for (int size = static_cast<int>(c.size) - 1; size >= 1; --size) {
      auto r = lay(c.text, format(static_cast<float>(size), "Arial"), plain, c.width, c.height);
      if (r.textWidth <= c.width + 0.5f && r.textHeight <= c.height + 0.5f) {
        expected = static_cast<float>(size);
        break;
      }
    }
    EXPECT_FLOAT_EQ(scaled.fontSize, expected);
  }
}

TEST(TextLayoutTest, RowsBreakAtSpacesAndLineFeeds) {
  struct Case {
    const char* text;
    bool wrap;
    float width;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"alpha beta gamma", true, 2000, {"alpha beta gamma"}},
      {"alpha beta gamma", true, 10, {"alpha", "beta", "gamma"}},  // words longer than the box stay whole
      {"alpha beta gamma", false, 10, {"alpha beta gamma"}},
      {"alpha\nbeta gamma", false, 10, {"alpha", "beta gamma"}},
      {"alpha\r\nbeta", true, 2000, {"alpha", "beta"}},
      {"alpha\n\nbeta\n", true, 2000, {"alpha", "", "beta", ""}},
      {"alpha    beta", true, 10, {"alpha", "beta"}},
  };
  for (const Case& c : cases) {
    TextOptions o;
    o.wordWrap = c.wrap;
    auto r = lay(c.text, format(30), o, c.width, 1000);
    std::vector<std::string> rows;
    for (auto& row : r.rows) rows.push_back(rowText(r, row));
    EXPECT_EQ(rows, c.rows) << c.text;
  }
  // A box wide enough for two words gets two per row.
  TextOptions o;
  auto one = lay("alpha beta", format(30), o, 2000, 1000);
  auto r = lay("alpha beta alpha beta", format(30), o, one.textWidth + 5, 1000);
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(rowText(r, r.rows[1]), "alpha beta");
  EXPECT_GT(r.rows[1].baseline, r.rows[0].baseline + 30);
}

TEST(TextLayoutTest, LeadingLetterSpacingAndAlignment) {
  TextOptions o;
  o.autoSize = AutoSize::BothDirections;
  auto base = lay("ab\ncd", format(30), o, 0, 0);
  TextFormat f = format(30);
  f.leading = 12;
  f.letterSpacing = 5;
  auto spaced = lay("ab\ncd", f, o, 0, 0);
  EXPECT_NEAR(spaced.textHeight, base.textHeight + 12, 0.01);
  EXPECT_NEAR(spaced.textWidth, base.textWidth + 10, 0.5);

  TextOptions fixed;
  for (auto [align, expectLeft] : {std::pair{HAlign::Left, true}, std::pair{HAlign::Right, false}}) {
    TextFormat af = format(30);
    af.hAlign = align;
    af.vAlign = VAlign::Bottom;
    auto r = lay("ab", af, fixed, 500, 300);
    ASSERT_EQ(r.rows.size(), 1u);
    if (expectLeft)
      EXPECT_NEAR(r.rows[0].x, 0, 0.01);
    else
      EXPECT_NEAR(r.rows[0].x + r.rows[0].width, 500, 0.01);
    EXPECT_NEAR(r.rows[0].baseline + r.rows[0].descent, 300, 0.01);
  }
  TextFormat cf = format(30);
  cf.hAlign = HAlign::Center;
  cf.vAlign = VAlign::Center;
  auto c = lay("ab", cf, fixed, 500, 300);
  EXPECT_NEAR(c.rows[0].x * 2 + c.rows[0].width, 500, 0.01);
}

TEST(TextLayoutTest, FallsBackPerCodePointAcrossFontFiles) {
  // The latin file lacks most Polish letters; they come from latin-ext within the same row.
  TextOptions o;
  auto r = lay("Zażółć", format(40), o, 1000, 200);
  ASSERT_EQ(r.glyphs.size(), 6u);
  for (auto& g : r.glyphs) EXPECT_NE(g.glyph, 0u) << "missing glyph at " << g.cluster;
  EXPECT_NE(r.glyphs[0].face, r.glyphs[2].face);
  // Positions grow left to right.
  for (std::size_t i = 1; i < r.glyphs.size(); ++i) EXPECT_GT(r.glyphs[i].x, r.glyphs[i - 1].x);
}

TEST(TextLayoutTest, ArabicIsJoinedAndRunsRightToLeft) {
  TextOptions o;
  const std::string word = "\u0633\u0644\u0627\u0645";  // salam: seen, lam-alef ligature, meem
  auto joined = lay(word, format(40, "Arial"), o, 1000, 200);
  ASSERT_EQ(joined.rows.size(), 1u);
  EXPECT_TRUE(joined.rows[0].rtl);
  for (auto& g : joined.glyphs) EXPECT_NE(g.glyph, 0u);
  // Each letter alone gives its isolated form; joined forms differ or merge into ligatures.
  std::vector<std::uint32_t> isolated;
  for (const char* letter : {"\u0633", "\u0644", "\u0627", "\u0645"})
    isolated.push_back(lay(letter, format(40, "Arial"), o, 1000, 200).glyphs.at(0).glyph);
  bool differs = joined.glyphs.size() < 4;
  for (auto& g : joined.glyphs)
    if (g.cluster < 4 && g.glyph != isolated[g.cluster]) differs = true;
  EXPECT_TRUE(differs);
  // Visual order: the first letter is the rightmost glyph.
  const PlacedGlyph* first = nullptr;
  float maxX = -1;
  for (auto& g : joined.glyphs) {
    if (g.cluster == 0) first = &g;
    maxX = std::max(maxX, g.x);
  }
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->x, maxX);
}

TEST(TextLayoutTest, MixedLatinAndArabicKeepLogicalOrderPerScript) {
  TextOptions o;
  // "Hello" then an Arabic word then "end": Latin paragraph, Arabic word reversed inside it.
  auto r = lay("Hello \u0645\u0631\u062D\u0628\u0627 end", format(40, "Arial"), o, 2000, 200);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_FALSE(r.rows[0].rtl);
  auto xOf = [&](int cluster) {
    for (auto& g : r.glyphs)
      if (g.cluster == cluster) return g.x;
    return -1.0f;
  };
  EXPECT_LT(xOf(0), xOf(6));   // "H" left of the Arabic word
  EXPECT_GT(xOf(6), xOf(10));  // Arabic: its first letter right of its last
  EXPECT_LT(xOf(6), xOf(12));  // "end" right of the Arabic word
  EXPECT_NE(r.glyphs.front().face, nullptr);
  for (auto& g : r.glyphs) EXPECT_NE(g.glyph, 0u);
}

// Vowel marks of fully vowelled Arabic: each is drawn over or under its own letter, in the
// letter's face, and takes no room of its own, in the Arabic family and through the fallback of
// a Latin one.
TEST(TextLayoutTest, VowelMarksSitOnTheirLetters) {
  auto isMark = [](char32_t c) { return (c >= 0x064B && c <= 0x0652) || c == 0x0670; };
  auto encode = [](const std::u32string& t) {
    std::string out;
    for (char32_t c : t) {
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else {  // the Arabic block is two bytes
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return out;
  };
  auto inkColumns = [](const Bitmap& b, const Bitmap& without, double& centre) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (b.pixel(x, y)[3] > without.pixel(x, y)[3] + 64) sum += x, ++n;
    centre = n ? sum / n : -1;
    return n;
  };
  const std::vector<std::u32string> words = {
      U"\u0628\u064E\u0644\u064F\u0651\u0648\u0637\u064D",                    // balloutin
      U"\u0627\u0644\u0652\u0642\u064F\u0646\u0652\u0641\u064F\u0630\u0650",  // al-qunfudhi
      U"\u0645\u064F\u0642\u064E\u064A\u064E\u0651\u062F\u064B\u0627",        // muqayyadan
      U"\u0623\u064F\u0630\u064F\u0646\u064E\u0627\u0647\u064F",              // udhunahu
      U"\u0644\u064E\u0627 \u0630\u064E\u0670\u0644\u0650\u0643\u064E",       // la, dhalika
  };
  TextOptions o;
  o.autoSize = AutoSize::BothDirections;
  o.wordWrap = false;
  for (const char* family : {"Arial", "PoppinsSB"}) {
    for (bool bold : {false, true}) {
      TextFormat f = format(100, family);
      f.bold = bold;
      for (const auto& word : words) {
        SCOPED_TRACE(std::string(family) + (bold ? " bold: " : ": ") + encode(word));
        std::u32string bare;
        for (char32_t c : word)
          if (!isMark(c)) bare += c;
        auto vowelled = lay(encode(word), f, o, 0, 0);
        auto plain = lay(encode(bare), f, o, 0, 0);
        ASSERT_EQ(vowelled.rows.size(), 1u);
        EXPECT_NEAR(vowelled.textWidth, plain.textWidth, 0.5);
        EXPECT_GT(vowelled.glyphs.size(), plain.glyphs.size());
        for (const auto& g : vowelled.glyphs) {
          EXPECT_NE(g.glyph, 0u);
          EXPECT_EQ(g.face, plain.glyphs.front().face);
        }
        // Span of each bare letter in visual order: from its leftmost glyph to the next letter's
        // (a letter may be drawn as several glyphs, a ligature stands for two letters).
        auto spanOf = [&](int letter, float& left, float& right) {
          int cluster = -1;
          for (const auto& g : plain.glyphs)
            if (g.cluster <= letter) cluster = std::max(cluster, g.cluster);
          left = 1e9f;
          for (const auto& g : plain.glyphs)
            if (g.cluster == cluster) left = std::min(left, g.x);
          right = plain.rows[0].x + plain.rows[0].width;
          for (const auto& g : plain.glyphs)
            if (g.cluster != cluster && g.x > left + 0.5f) right = std::min(right, g.x);
        };
        Bitmap all = TextLayout::rasterize(vowelled, f, o);
        int letter = -1;
        for (std::size_t i = 0; i < word.size(); ++i) {
          if (!isMark(word[i])) {
            ++letter;
            continue;
          }
          std::u32string without = word;
          without.erase(i, 1);
          auto rest = lay(encode(without), f, o, 0, 0);
          ASSERT_EQ(rest.pixelWidth(), vowelled.pixelWidth());
          ASSERT_EQ(rest.pixelHeight(), vowelled.pixelHeight());
          double centre = 0;
          EXPECT_GT(inkColumns(all, TextLayout::rasterize(rest, f, o), centre), 20)
              << "mark " << i << " not drawn";
          float left = 0, right = 0;
          spanOf(letter, left, right);
          // A tenth of the size of leeway: a mark may hang a little over its letter's edge.
          EXPECT_GE(centre, left - 10) << "mark " << i;
          EXPECT_LE(centre, right + 10) << "mark " << i;
        }
      }
    }
  }
}

TEST(TextLayoutTest, RasterisesAtPhysicalResolution) {
  TextOptions o;
  o.autoSize = AutoSize::BothDirections;
  TextFormat f = format(40);
  f.color = 0xFF8000;
  auto r1 = lay("Fox", f, o, 0, 0, 1);
  auto r2 = lay("Fox", f, o, 0, 0, 2);
  EXPECT_NEAR(r1.width, r2.width, 0.05);  // same box in stage units
  Bitmap b1 = TextLayout::rasterize(r1, f, o), b2 = TextLayout::rasterize(r2, f, o);
  EXPECT_EQ(b1.width, r1.pixelWidth());
  EXPECT_NEAR(b2.width, b1.width * 2, 2);
  EXPECT_NEAR(b2.height, b1.height * 2, 2);
  auto inked = [](const Bitmap& b) {
    int n = 0;
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) n += b.rgba[i] > 128;
    return n;
  };
  EXPECT_GT(inked(b1), 100);
  EXPECT_NEAR(inked(b2), inked(b1) * 4, inked(b1) * 0.4);
  EXPECT_EQ(b1.rgba[0], 0xFF);
  EXPECT_EQ(b1.rgba[1], 0x80);

  // Bold without bold files is emboldened: more ink, wider.
  TextFormat bf = f;
  bf.bold = true;
  auto rb = lay("Fox", bf, o, 0, 0, 1);
  EXPECT_GT(rb.textWidth, r1.textWidth);
  EXPECT_GT(inked(TextLayout::rasterize(rb, bf, o)), inked(b1));
}

TEST(TextLayoutTest, BorderOutlinesTheBox) {
  TextOptions o;
  o.border = true;
  auto r = lay("", format(20), o, 50, 30);
  Bitmap b = TextLayout::rasterize(r, format(20), o);
  ASSERT_EQ(b.width, 50);
  ASSERT_EQ(b.height, 30);
  EXPECT_EQ(b.pixel(0, 0)[3], 255);
  EXPECT_EQ(b.pixel(49, 29)[3], 255);
  EXPECT_EQ(b.pixel(25, 15)[3], 0);

  // A runaway box is cut to what a texture can hold instead of exhausting memory.
  auto huge = lay("x", format(20), o, 1e7f, 20);
  Bitmap hb = TextLayout::rasterize(huge, format(20), o);
  EXPECT_EQ(hb.width, 8192);
}

}  // namespace
}  // namespace pb::engine

namespace pb::engine {
namespace {

TEST(TextLayoutWithoutFonts, AnUnknownFamilyLaysOutNothingInsteadOfCrashing) {
  FontRegistry empty;
  TextFormat f;
  f.font = "NoSuchFamily";
  TextOptions o;
  o.autoSize = AutoSize::BothDirections;
  TextLayoutResult r = TextLayout::layout(empty, "Hello", f, o, 300, 100, 1);
  EXPECT_TRUE(r.glyphs.empty());
  EXPECT_TRUE(r.rows.empty());
  EXPECT_FLOAT_EQ(r.width, 300);
}

}  // namespace
}  // namespace pb::engine
