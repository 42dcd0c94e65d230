// Arabic rows placed at a side of the screen: centred on one another in a box as wide as the
// widest row, the box pinned at the side its code names, each row still read from the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/EmbeddedAssets.h"
#include "app/books/SubtitleBlock.h"
#include "app/books/SubtitlePlacement.h"
#include "app/books/SubtitleRows.h"
#include "app/ui/Txt.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

// A short row over a long one, as the stories' lines run.
const std::string kArabic = "عَلَى طَرَفِ غَابَةٍ،\nتَحْتَ جُذُورِ شَجَرَةٍ بَلُّوطٍ قَدِيمَةٍ،";

class SubtitleBlockTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runtime::EventLog log;
    EmbeddedAssets::registerFonts(engine::FontRegistry::shared(), log);
  }

  // The label placed by `code` as the story view places it on a 2376-unit band.
  SubtitlePlacement place(Txt& label, const std::string& code) {
    SubtitlePlacement p = SubtitlePlacement::forCode(code, 2376, 1080, 0.84, 0.42);
    label.setWidth(p.boxWidth);
    label.setAlign(p.alignH);
    label.setAlignV(p.alignV);
    SubtitleRows::fit(*label.field(), true);
    if (SubtitleBlock::centreRowsAtSide(label, p)) SubtitleRows::fit(*label.field(), true);
    return p;
  }
};

TEST_F(SubtitleBlockTest, SidePlacedArabicRowsAreCentredInABoxPinnedAtTheirSide) {
  for (const char* code : {"l", "r", "lt", "rt"}) {
    SCOPED_TRACE(code);
    Txt label(nullptr, kArabic, 64, 0xFFFFFF, 2000, 360, "", "center", "bottom", -1, -1, false, false);
    SubtitlePlacement wide = SubtitlePlacement::forCode(code, 2376, 1080, 0.84, 0.42);
    SubtitlePlacement p = place(label, code);
    const auto& layout = label.field()->layout();
    ASSERT_EQ(layout.rows.size(), 2u);
    const float s = layout.scale;
    float widest = 0;
    for (const auto& row : layout.rows) widest = std::max(widest, row.width / s);
    EXPECT_NEAR(p.boxWidth, widest, 2);
    EXPECT_LT(p.boxWidth, wide.boxWidth);
    EXPECT_DOUBLE_EQ(p.pivotX, code[0] == 'l' ? 0 : p.boxWidth);
    EXPECT_DOUBLE_EQ(p.x, wide.x);
    for (const auto& row : layout.rows) {
      EXPECT_NEAR((row.x + row.width / 2) / s, p.boxWidth / 2, 1) << "rows centred on one another";
      EXPECT_TRUE(row.rtl);
    }
    // Not shrunk by the narrower box, and the rows still evenly spaced for Arabic.
    EXPECT_FLOAT_EQ(layout.fontSize, 64 + Txt::kArabicSizeIncrement);
    EXPECT_NEAR((layout.rows[1].baseline - layout.rows[0].baseline) / s,
                SubtitleRows::kArabicRowPitch * layout.fontSize, 1);
    // Read from the right: the row's first letter stands right of its last.
    const auto& row = layout.rows[0];
    float first = 0, last = 0;
    for (int i = row.glyphBegin; i < row.glyphEnd; ++i) {
      if (layout.glyphs[i].cluster == row.start) first = layout.glyphs[i].x;
      if (layout.glyphs[i].cluster == row.end - 1) last = layout.glyphs[i].x;
    }
    EXPECT_GT(first, last);
  }
}

TEST_F(SubtitleBlockTest, CentredLinesAreLeftAsTheyAre) {
  Txt label(nullptr, kArabic, 64, 0xFFFFFF, 2000, 360, "", "center", "bottom", -1, -1, false, false);
  SubtitlePlacement p = SubtitlePlacement::forCode("t", 2376, 1080, 0.84, 0.42);
  const SubtitlePlacement before = p;
  EXPECT_FALSE(SubtitleBlock::centreRowsAtSide(label, p));
  EXPECT_DOUBLE_EQ(p.boxWidth, before.boxWidth);
  EXPECT_DOUBLE_EQ(p.pivotX, before.pivotX);
}

}  // namespace
}  // namespace pb
