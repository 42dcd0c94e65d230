// Lighting a range of a text field: the pieces it is drawn in, the glyphs they hold in left-to-
// right, wrapped and right-to-left text with marks, the colours on screen, and that nothing is
// laid out, rasterised or blurred again.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"
#include "TextTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/filters/GlowFilter.h"
#include "engine/text/TextField.h"
#include "engine/text/TextHighlight.h"

namespace pb::engine {
namespace {

TextLayoutResult layOut(const std::string& text, const std::string& font, float width) {
  TextFormat f;
  f.font = font;
  f.size = 40;
  f.hAlign = HAlign::Center;
  TextOptions o;
  o.wordWrap = true;
  return TextLayout::layout(testing::testFonts(), text, f, o, width, 400, 1);
}

// Code point range [first, first + count) of the n-th space-separated word.
std::pair<int, int> wordRange(const std::u32string& text, int n) {
  int start = 0, index = 0;
  for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
    if (i == static_cast<int>(text.size()) || text[i] == U' ' || text[i] == U'\n') {
      if (i > start && index++ == n) return {start, i - start};
      start = i + 1;
    }
  }
  return {0, 0};
}

struct HighlightCase {
  const char* label;
  std::string text;
  std::string font;
  float width;
  int word;
};

class HighlightPieces : public ::testing::TestWithParam<HighlightCase> {};

// The pieces tile the texture exactly, every glyph of the word (marks included) lies in a lit
// piece of its row, and every other glyph in an unlit one.
TEST_P(HighlightPieces, TileTheTextureAndHoldExactlyTheWord) {
  const HighlightCase& c = GetParam();
  TextLayoutResult l = layOut(c.text, c.font, c.width);
  auto [first, count] = wordRange(l.text, c.word);
  ASSERT_GT(count, 0);
  const int W = l.pixelWidth(), H = l.pixelHeight();
  auto pieces = TextHighlight::pieces(l, first, count, W, H);
  ASSERT_FALSE(pieces.empty());
  double area = 0;
  for (const auto& p : pieces) area += p.pixels.width * p.pixels.height;
  EXPECT_NEAR(area, double(W) * H, 1.0);
  for (std::size_t a = 0; a < pieces.size(); ++a)
    for (std::size_t b = a + 1; b < pieces.size(); ++b)
      EXPECT_TRUE(pieces[a].pixels.intersection(pieces[b].pixels).isEmpty()) << a << " overlaps " << b;

  int lit = 0;
  for (const TextRow& row : l.rows) {
    for (int i = row.glyphBegin; i < row.glyphEnd; ++i) {
      const PlacedGlyph& g = l.glyphs[i];
      if (l.text[g.cluster] == U' ') continue;
      const bool inWord = g.cluster >= first && g.cluster < first + count;
      Point mid{(g.spanLeft + g.spanRight) / 2, row.baseline - 1};
      auto holder = std::find_if(pieces.begin(), pieces.end(), [&](const HighlightPiece& p) {
        return p.pixels.contains(mid) && p.pixels.x <= g.spanLeft + 0.01f &&
               p.pixels.right() >= g.spanRight - 0.01f;
      });
      ASSERT_NE(holder, pieces.end()) << "glyph of code point " << g.cluster << " is cut";
      EXPECT_EQ(holder->inside, inWord) << "glyph of code point " << g.cluster;
      lit += inWord;
    }
  }
  EXPECT_GE(lit, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HighlightPieces,
    ::testing::Values(
        HighlightCase{"middleWord", "The little mouse found a key", "PoppinsSB", 1200, 2},
        HighlightCase{"wrappedSecondRow", "The little mouse found a key in the grass", "PoppinsSB", 330, 5},
        HighlightCase{"firstWord", "Once upon a time", "PoppinsSB", 1200, 0},
        // Vowelled Arabic: the marks belong to their letters' cluster.
        HighlightCase{"arabicMarks", "ذَهَبَتِ الفَأْرَةُ إِلَى البَيْتِ", "Arial", 1200, 1},
        HighlightCase{"arabicWrapped", "ذَهَبَتِ الفَأْرَةُ الصَّغِيرَةُ إِلَى البَيْتِ الكَبِيرِ", "Arial", 420, 4}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(TextHighlight, RightToLeftWordsFollowEachOtherLeftwards) {
  TextLayoutResult l = layOut("ذَهَبَتِ الفَأْرَةُ إِلَى البَيْتِ", "Arial", 1200);
  auto litLeft = [&](int word) {
    auto [first, count] = wordRange(l.text, word);
    for (const auto& p : TextHighlight::pieces(l, first, count, l.pixelWidth(), l.pixelHeight()))
      if (p.inside) return p.pixels.x;
    return -1.0f;
  };
  EXPECT_GT(litLeft(0), litLeft(1));
  EXPECT_GT(litLeft(1), litLeft(2));
}

TEST(TextHighlight, CodePointAtFindsTheGlyphUnderAPoint) {
  TextLayoutResult l = layOut("Once upon a time", "PoppinsSB", 1200);
  const TextRow& row = l.rows.front();
  for (int i = row.glyphBegin; i < row.glyphEnd; ++i) {
    const PlacedGlyph& g = l.glyphs[i];
    if (g.spanRight - g.spanLeft < 1) continue;
    EXPECT_EQ(TextHighlight::codePointAt(l, {(g.spanLeft + g.spanRight) / 2, row.baseline - 5}), g.cluster);
  }
  EXPECT_EQ(TextHighlight::codePointAt(l, {row.x - 5, row.baseline - 5}), -1);
  EXPECT_EQ(TextHighlight::codePointAt(l, {row.x + 5, row.baseline + row.descent + 50}), -1);
  EXPECT_TRUE(TextHighlight::pieces(l, 100, 3, l.pixelWidth(), l.pixelHeight()).empty());
}

// On screen: the lit word takes the colour, the rest stay white, and the change costs no
// layout, no rasterisation and no new glow.
TEST(TextHighlight, ColoursOnlyTheWordWithoutRebuildingAnything) {
  auto r = testing::makeRenderer(400, 100);
  ASSERT_TRUE(r);
  Stage stage(400, 100, 0x000000);
  auto group = std::make_shared<DisplayObjectContainer>();
  auto t = std::make_shared<TextField>(400, 100, "AAAA BBBB CCCC");
  t->setFontRegistry(&testing::testFonts());
  t->setFontSize(40);
  t->setHAlign(HAlign::Center);
  t->setVAlign(VAlign::Center);
  group->addChild(t);
  auto glow = std::make_shared<GlowFilter>(0x000000, 3, 1, 1);
  group->setFilter(glow);
  stage.addChild(group);
  ASSERT_TRUE(r->drawStage(stage));
  const auto glyphsBefore = t->layout().glyphs;
  const int rasters = t->rasterCount(), glows = glow->computeCount();

  t->setHighlight(5, 4, 0xFFD54A);
  EXPECT_TRUE(stage.isChanged());
  ASSERT_TRUE(r->drawStage(stage));
  auto f = r->captureFrame();
  ASSERT_TRUE(f);
  // The brightest pixel inside each word's stretch shows its colour.
  auto brightestIn = [&](int cluster) {
    const auto& l = t->layout();
    float left = 1e9f, right = -1e9f;
    for (const auto& g : l.glyphs)
      if (g.cluster >= cluster && g.cluster < cluster + 4)
        left = std::min(left, g.spanLeft), right = std::max(right, g.spanRight);
    const std::uint8_t* best = nullptr;
    for (int y = 0; y < f->height; ++y)
      for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
        const std::uint8_t* p = f->pixel(x, y);
        if (!best || p[0] + p[1] + p[2] > best[0] + best[1] + best[2]) best = p;
      }
    return best;
  };
  const std::uint8_t* lit = brightestIn(5);
  EXPECT_NEAR(lit[0], 0xFF, 8);
  EXPECT_NEAR(lit[1], 0xD5, 8);
  EXPECT_NEAR(lit[2], 0x4A, 8);
  for (int other : {0, 10}) {
    const std::uint8_t* p = brightestIn(other);
    EXPECT_GT(p[2], 240) << "word at " << other << " should stay white";
  }
  EXPECT_EQ(t->rasterCount(), rasters);
  EXPECT_EQ(glow->computeCount(), glows);
  ASSERT_EQ(t->layout().glyphs.size(), glyphsBefore.size());
  for (std::size_t i = 0; i < glyphsBefore.size(); ++i) EXPECT_EQ(t->layout().glyphs[i].x, glyphsBefore[i].x);

  // A change of content in the same frame as a change of colour still reaches the glow.
  t->setHighlight(0, 4, 0xFFD54A);
  t->setText("AAAA BBBB");
  EXPECT_EQ(t->highlightCount(), 0);
  ASSERT_TRUE(r->drawStage(stage));
  EXPECT_EQ(glow->computeCount(), glows + 1);
}

}  // namespace
}  // namespace pb::engine
