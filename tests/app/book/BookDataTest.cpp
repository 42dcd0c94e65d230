// The book player's pure rules: picture names and scene prefixes, the script grammar, the
// subtitle placement, and the data every book carries.
#include <gtest/gtest.h>

#include "app/book/BookHarness.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "app/books/SubtitlePlacement.h"
#include "app/views/ViewBook.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

// The file name takes .webp whichever extension the entry lists, and the leading content/ is
// dropped. The scene is the whole number before the underscore: 12_bg gives 12 and not 1, and the
// trailing 2 of 1_bg2 plays no part.
TEST(BookPictureNames, EntryGivesFileTextureNameAndScene) {
  struct Case {
    std::string entry, file, name;
    unsigned scene;
  };
  for (const Case& c : std::vector<Case>{
           {"content/book2/4_o1.jpg", "book2/4_o1.webp", "4_o1", 4},
           {"content/book1/5_h3.png", "book1/5_h3.webp", "5_h3", 5},
           {"content/book9/12_bg.jpg", "book9/12_bg.webp", "12_bg", 12},
           {"content/book7/1_bg2.jpg", "book7/1_bg2.webp", "1_bg2", 1},
       }) {
    EXPECT_EQ(BookPictures::pictureFile(c.entry), c.file) << c.entry;
    EXPECT_EQ(BookPictures::textureName(c.entry), c.name) << c.entry;
    EXPECT_EQ(BookPictures::scenePrefix(c.name), c.scene) << c.entry;
  }
}

TEST(BookScriptGrammar, EveryEntryForm) {
  using K = ScriptEntry::Kind;
  struct Case {
    std::string entry;
    K kind;
    int number;
    // The part after the first # and before a second one; without any # it is the entire entry.
    std::string text;
    double pause;
  };
  // An empty text after the # still makes a Line. What stands before the # must be a number, so
  // x#text and #text are Unknown, though their text is still split off. Dashes count one second
  // each up to three; four are Unknown and pause for nothing.
  for (const Case& c : std::vector<Case>{
           {"0#Mia\nthe mouse", K::Line, 0, "Mia\nthe mouse", 0},
           {"12#one#ignored", K::Line, 12, "one", 0},
           {"3#", K::Line, 3, "", 0},
           {",", K::SceneBreak, -1, ",", 0},
           {"-", K::Pause, -1, "-", 1},
           {"--", K::Pause, -1, "--", 2},
           {"---", K::Pause, -1, "---", 3},
           {"end", K::End, -1, "end", 0},
           {".", K::Home, -1, ".", 0},
           {"----", K::Unknown, -1, "----", 0},
           {"x#text", K::Unknown, -1, "text", 0},
           {"#text", K::Unknown, -1, "text", 0},
       }) {
    ScriptEntry e = ScriptEntry::parse(c.entry);
    EXPECT_EQ(e.kind, c.kind) << c.entry;
    EXPECT_EQ(e.number, c.number) << c.entry;
    EXPECT_EQ(e.text, c.text) << c.entry;
    EXPECT_EQ(e.pauseSeconds, c.pause) << c.entry;
  }
}

TEST(BookSubtitlePlacement, CodesPlaceTheBox) {
  struct Case {
    std::string code;
    double longer, sideWidth, sideOffset;
    std::string h, v;
    double box, x, y, pivotX, pivotY;
  };
  // Ratio 2.2: L 2376, W 0.84, D 0.42; ratio 1.32: L 1424 (even), W 0.92, D 0.46. A centred box
  // is 0.95 L, leaving 2.5 % of the band at each side.
  for (const Case& c : std::vector<Case>{
           {"rt", 2376, 0.84, 0.42, "right", "top", 1995.84, 2185.92, 54, 1995.84, 0},
           {"", 2376, 0.84, 0.42, "center", "bottom", 2257.2, 1188, 1026, 1128.6, 360},
           {"l", 1424, 0.92, 0.46, "left", "bottom", 1310.08, 1188 - 655.04, 1026, 0, 360},
           {"r", 1424, 0.92, 0.46, "right", "bottom", 1310.08, 1188 + 655.04, 1026, 1310.08, 360},
           {"t", 2376, 0.84, 0.42, "center", "top", 2257.2, 1188, 54, 1128.6, 0},
           {"c", 2376, 0.84, 0.42, "center", "center", 2257.2, 1188, 540, 1128.6, 180},
           {"lt", 2376, 0.84, 0.42, "left", "top", 1995.84, 1188 - 997.92, 54, 0, 0},
       }) {
    // With code l and a longer side of 1424, the box is 0.92 * 1424 = 1310.08 wide and x is 1188 -
    // 0.46 * 1424 = 532.96. The middle stays at 1188 for both lengths. At top or bottom, y lies
    // 54, or 5 % of 1080, from the edge.
    SubtitlePlacement p = SubtitlePlacement::forCode(c.code, c.longer, 1080, c.sideWidth, c.sideOffset);
    EXPECT_EQ(p.alignH, c.h) << c.code;
    EXPECT_EQ(p.alignV, c.v) << c.code;
    EXPECT_NEAR(p.boxWidth, c.box, 1e-9) << c.code;
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.code;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.code;
    // The pivot is the point of the box that sits at x and y: 0 for left, half the width for
    // center, the full width for right. With rt the right edge is at 2185.92, so the left one is
    // at 190.08, where the lt box begins too.
    EXPECT_NEAR(p.pivotX, c.pivotX, 1e-9) << c.code;
    EXPECT_NEAR(p.pivotY, c.pivotY, 1e-9) << c.code;
  }
}

TEST(BookScripts, EveryBookAndLanguageHasTitleAndScenes) {
  runtime::EventLog log;
  for (int b = 1; b <= 7; ++b) {
    for (unsigned lng = 1; lng <= 8; ++lng) {
      auto script = StoryScripts::script(log, "book" + std::to_string(b), lng);
      // An assertion rather than an expectation, as the next lines read the first, second and last
      // entries, which a shorter script might lack.
      ASSERT_GE(script.size(), 4u) << b << " " << lng;
      EXPECT_TRUE(script.front().starts_with("0#")) << b << " " << lng;
      EXPECT_EQ(script[1], ",");
      // The script stops at the comma that closes its last scene; the book's sub_array is what
      // ends in "end" and ".".
      EXPECT_EQ(script.back(), ",");
    }
  }
  // Book 8 and language 9 lie just past the ranges looped over above; both must yield an empty
  // script.
  EXPECT_TRUE(StoryScripts::script(log, "book8", 1).empty());
  EXPECT_TRUE(StoryScripts::script(log, "book1", 9).empty());
}

// What each book carries, as its table gives it.
TEST(BookTables, PicturesKeepListsColoursAndScenes) {
  test::BookHarness h;
  ASSERT_TRUE(h.startApp());
  struct Book {
    std::size_t pictures;
    unsigned half;
    // Compared as a list, so order and repeats count: 4_o2 must appear twice for book 4.
    std::vector<std::string> keep;
    int color;
    unsigned scenes;
    std::string music;
  };
  const std::vector<Book> table = {
      {22, 11, {}, 0xFE43FC, 7, "book1"},
      {45, 23, {"4_h2"}, 0xC1EEFF, 6, "book2"},
      {38, 19, {}, 0xFFA800, 6, "book3"},
      {41, 21, {"4_h1", "4_o2", "4_o2"}, 0x47FF2E, 7, "book4"},
      {41, 21, {"1_h1", "5_h2"}, 0xFF4E25, 8, "book5"},
      {43, 22, {"3_o1", "3_o1"}, 0xFFE401, 7, "book6"},
      {47, 24, {"2_bg", "4_h2", "4_h3", "4_e1", "3_h1"}, 0x2FA4FF, 9, "book6"},
  };
  for (int b = 1; b <= 7; ++b) {
    const Book& want = table[b - 1];
    ViewBook* v = h.book("book" + std::to_string(b));
    ASSERT_NE(v, nullptr) << b;
    EXPECT_EQ(v->img_array.size(), want.pictures) << b;
    EXPECT_EQ(v->halfMark(), want.half) << b;
    EXPECT_EQ(v->keep_array, want.keep) << b;
    EXPECT_EQ(v->titleColor, want.color) << b;
    EXPECT_EQ(v->musicTrack, want.music) << b;
    EXPECT_EQ(v->sub_array.back(), ".");
    EXPECT_EQ(v->sub_array[v->sub_array.size() - 2], "end");
    // Pictures are grouped by scene in rising order, and every kept picture is listed.
    unsigned last = 0;
    for (const auto& entry : v->img_array) {
      EXPECT_TRUE(entry.starts_with("content/book" + std::to_string(b) + "/")) << entry;
      unsigned scene = BookPictures::scenePrefix(BookPictures::textureName(entry));
      EXPECT_GE(scene, last) << entry;
      last = scene;
    }
    EXPECT_EQ(last, want.scenes) << b;
    int commas = 0;
    for (const auto& entry : v->sub_array) commas += entry == ",";
    // One comma follows the title and one closes each scene, so 7 scenes need 8.
    EXPECT_EQ(commas, static_cast<int>(want.scenes) + 1) << b;
  }
}

}  // namespace
}  // namespace pb
