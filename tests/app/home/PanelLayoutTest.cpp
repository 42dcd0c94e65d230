// Figures of the settings and about panels: where the rows stand in each orientation, how tall
// a row is, and how the music credits break into lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/SO.h"
#include "app/home/HomeFixture.h"
#include "app/views/home/About.h"
#include "app/views/home/Settings.h"
#include "app/views/home/SettingsOption.h"

namespace pb {
namespace {

// Five heights place six rows, since the height of the last moves nothing. A row is 825 wide, so
// centring leaves (1080 - 825) / 2 = 127.5 on the left. Each row starts 192 - 30 = 162 below the
// one before.
TEST(SettingsLayout, PortraitIsOneCentredColumnWithOverlap) {
  // A 1080-wide stage, rows 132 + 60 tall (a first line of 60 and an empty second line).
  auto p = Settings::layoutRows(false, 1080, 300, 30, {192, 192, 192, 192, 200});
  for (auto& place : p) EXPECT_DOUBLE_EQ(place.x, 127.5);
  EXPECT_DOUBLE_EQ(p[0].y, 300);
  EXPECT_DOUBLE_EQ(p[1].y, 462);
  EXPECT_DOUBLE_EQ(p[2].y, 624);
  EXPECT_DOUBLE_EQ(p[3].y, 786);
  EXPECT_DOUBLE_EQ(p[4].y, 948);
  // The last row stands apart by 80 more, still less the overlap of 30: 1198.
  EXPECT_DOUBLE_EQ(p[5].y, 948 + 200 + 80 - 30);
}

TEST(SettingsLayout, LandscapeIsTwoColumnsWithEqualGaps) {
  auto p = Settings::layoutRows(true, 2376, 200, 0, {192, 180, 170, 192, 200});
  // Two rows of 825 leave 726 units, shared by three gaps of 242, so the columns start at 242 and
  // 1309.
  double gap = (2376 - 2 * 825) / 3.0;
  for (int i : {0, 2, 4}) EXPECT_DOUBLE_EQ(p[i].x, gap);
  for (int i : {1, 3, 5}) EXPECT_DOUBLE_EQ(p[i].x, gap + 825 + gap);
  EXPECT_DOUBLE_EQ(p[0].y, 200);
  EXPECT_DOUBLE_EQ(p[1].y, 200);
  // The height of the left row sets the step for the pair: 200 + 192 = 392. The next pair follows
  // at 392 + 170 + 20 = 582, where 170 is again the left height and 20 is extra room before the
  // last pair.
  EXPECT_DOUBLE_EQ(p[2].y, 392);
  EXPECT_DOUBLE_EQ(p[3].y, 392);
  EXPECT_DOUBLE_EQ(p[4].y, 392 + 170 + 20);
  EXPECT_DOUBLE_EQ(p[5].y, p[4].y);
}

TEST(SettingsLayout, TwoColumnsFitEveryLandscapeWidthWithoutOverlapping) {
  // From the narrowest landscape stage (4:3) to the widest; at full size the columns need 1650
  // units and three gaps.
  for (double w : {1424.0, 1440.0, 1776.0, 1920.0, 2376.0}) {
    SCOPED_TRACE(w);
    // Below the width that full-size rows need, the scale drops under 1. The same scale has to go
    // to layoutRows, or the columns would be placed for rows of another width.
    double scale = Settings::rowScale(true, w);
    auto p = Settings::layoutRows(true, w, 200, 0, {192 * scale, 192 * scale, 192 * scale, 192 * scale, 200},
                                  scale);
    double rowWidth = Settings::kRowWidth * scale;
    for (int i : {0, 2, 4}) {
      // The three checks follow the stage from left to right: the left margin, the gap between the
      // columns and the right margin. Where rows are scaled down to fit, these may equal the
      // smallest gap exactly, so 1e-9 absorbs rounding.
      EXPECT_GE(p[i].x, Settings::kMinGap - 1e-9);
      EXPECT_LE(p[i].x + rowWidth + Settings::kMinGap, p[i + 1].x + 1e-9);
      EXPECT_LE(p[i + 1].x + rowWidth, w - Settings::kMinGap + 1e-9);
    }
    EXPECT_LE(scale, 1);
  }
  EXPECT_DOUBLE_EQ(Settings::rowScale(true, 2376), 1);
  EXPECT_DOUBLE_EQ(Settings::rowScale(false, 1080), 1);
}

TEST(SettingsLayout, ARowCountsItsSecondLineBoxEvenWhenEmpty) {
  EXPECT_DOUBLE_EQ(SettingsOption::boxHeightFor(60, false), 120);
  // A filled second line makes the box 222 tall, and the row then adds nothing below it, so both
  // heights agree. When it is empty the box is 120 and the row 120 + 72 = 192.
  EXPECT_DOUBLE_EQ(SettingsOption::boxHeightFor(60, true), 222);
  // Empty second line: the row reaches 72 below its box.
  EXPECT_DOUBLE_EQ(SettingsOption::ownHeightFor(60, false), 192);
  EXPECT_DOUBLE_EQ(SettingsOption::ownHeightFor(60, true), 222);
}

using SettingsRow = test::HomeFixture;

TEST_F(SettingsRow, ASwitchFlipsItsSettingAndCallsBack) {
  main->so->write("isSub", false);
  int calls = 0;
  // The empty list of values is what makes this row a switch. The setting is written first because
  // the row takes its state from the store when it is built.
  auto row = std::make_shared<SettingsOption>(*main, "isSub", "Subtitles", "", std::vector<nlohmann::json>{},
                                              std::vector<std::string>{}, [&](SettingsOption&) { ++calls; });
  EXPECT_EQ(row->kind(), SettingsOption::Kind::Switch);
  EXPECT_FALSE(row->isOn());
  row->eventBtn();
  // The store is read before any frame has run, so the setting must change with the press and not
  // at the end of the fade.
  EXPECT_TRUE(main->so->readBool("isSub"));
  EXPECT_EQ(calls, 1);
  // The on-pictures now lie above the off-pictures.
  EXPECT_GT(row->getChildIndex(row->iFgOn.get()), row->getChildIndex(row->iFgOff.get()));
  // The pictures fade, so their alphas are compared only after 0.3 s.
  run(0.3);
  EXPECT_EQ(row->iFgOn->alpha(), 1);
  EXPECT_EQ(row->iFgOff->alpha(), 0);
  row->eventBtn();
  EXPECT_FALSE(main->so->readBool("isSub"));
}

TEST_F(SettingsRow, AnIndexedNameReadsAndWritesThatIndex) {
  main->so->write("flags", true, "3");
  // The part after # becomes the index, kept as text, so the row reads the very entry written
  // above under "3".
  auto row = std::make_shared<SettingsOption>(*main, "flags#3", "Flag three");
  EXPECT_EQ(row->name(), "flags");
  ASSERT_TRUE(row->index());
  EXPECT_EQ(*row->index(), "3");
  EXPECT_TRUE(row->isOn());
  row->eventBtn();
  EXPECT_TRUE(main->so->read("flags", "3") == false);
}

TEST_F(SettingsRow, AValueRowShowsTheStoredValuesLabel) {
  main->so->write("speed", 2);
  auto row =
      std::make_shared<SettingsOption>(*main, "speed", "Speed", "", std::vector<nlohmann::json>{1, 2, 3},
                                       std::vector<std::string>{"slow", "normal", "fast"});
  EXPECT_EQ(row->kind(), SettingsOption::Kind::Values);
  // Values and labels are matched by position: 2 is the second value, so the second label shows.
  EXPECT_EQ(row->label2(), "normal");
  row->setOption(3);
  EXPECT_EQ(row->label2(), "fast");
  EXPECT_TRUE(main->so->read("speed") == 3);
  row->setOption(9);  // not in the list: no label changes
  EXPECT_EQ(row->label2(), "fast");
}

// Counts line breaks and adds one for the last line, which has none. An empty text counts as one
// line, and a break at the end would count as one more.
int lines(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n')) + 1;
}

TEST(AboutCredits, SevenLinesInPortraitFourInLandscape) {
  std::string portrait = About::credits(false, "A. Composer", "example.org");
  std::string landscape = About::credits(true, "A. Composer", "example.org");
  EXPECT_EQ(lines(portrait), 7);
  EXPECT_EQ(lines(landscape), 4);
  // Landscape puts two titles on its first line, which helps it fit into four lines.
  EXPECT_EQ(landscape.substr(0, landscape.find('\n')),
            "\u201CRealm of Fantasy\u201D, \u201CEnchanted Places\u201D");
  // The leading break in the searched text proves that the composer begins a line of its own, with
  // the address on the next.
  EXPECT_NE(landscape.find("\nby A. Composer\nexample.org"), std::string::npos);
}

}  // namespace
}  // namespace pb
