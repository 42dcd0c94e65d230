// Book 4 staged on the real player: the Polish and Arabic scripts, which end after line 11
// while scene 7 still begins with line 10 and the children still grow sleepy in the last line,
// and scene 5's follower, which rides along with the moving flower only while that move lasts.
#include <gtest/gtest.h>

#include <set>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/books/ScriptEntry.h"
#include "app/views/Content.h"
#include "app/views/ViewBook4.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {
namespace {

class Book4Staging : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.startApp());
    book = h.book("book4");
    ASSERT_NE(book, nullptr);
    for (const auto& entry : book->img_array)
      ASSERT_TRUE(h.writePicture(BookPictures::pictureFile(entry), 64, 32));
    h.advance(8);
  }

  test::BookHarness h;
  ViewBook* book = nullptr;
};

TEST_F(Book4Staging, PolishAndArabicEndAfterLineElevenWithSceneSevenFromLineTen) {
  struct Case {
    unsigned lng;
    int lastLine;
  };
  for (Case c : {Case{1, 11}, Case{8, 11}, Case{2, 12}}) {
    SCOPED_TRACE("language " + std::to_string(c.lng));
    // The last line about as long as it is read (six to seven seconds).
    std::string last = "sounds/book4/" + std::to_string(c.lng) + "/" + std::to_string(c.lastLine) + ".mp3";
    ASSERT_TRUE(h.writeSound(last, 6));
    h.main().so->write("appLng", c.lng);
    h.main().content->changeView("book4");
    std::set<int> lines;
    int sceneSevenAt = -1, sleepyAt = -1;
    bool home = h.runUntil(
        [&] {
          if (h.activeView() == "home") return true;
          if (book->subIndex() < book->sub_array.size()) {
            ScriptEntry e = ScriptEntry::parse(book->sub_array[book->subIndex()]);
            if (e.kind == ScriptEntry::Kind::Line) lines.insert(e.number);
            if (sceneSevenAt < 0 && book->h1 && book->h1->name() == "7_h1") sceneSevenAt = e.number;
            // "...and went home to sleep" is read in the last line, joined or not.
            bool sleepy = book->r1 && book->r1->name() == "7_h3" && book->r1->alpha() > 0.99 && book->r2 &&
                          book->r2->name() == "7_h4" && book->r2->alpha() > 0.99;
            if (sleepyAt < 0 && sleepy && e.kind == ScriptEntry::Kind::Line) sleepyAt = e.number;
          }
          return false;
        },
        300);
    ASSERT_TRUE(home);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(*lines.rbegin(), c.lastLine);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.lastLine + 1));
    EXPECT_EQ(sceneSevenAt, 10);
    EXPECT_EQ(sleepyAt, c.lastLine) << "the children grow sleepy while the last line is read";
    h.advance(1);
  }
}

TEST_F(Book4Staging, SceneFiveFollowerRidesTheMoveAndTheBobbing) {
  // Line 8 alone makes scene 5; its long narration lets the scene outlast the 9-s move.
  ASSERT_TRUE(h.writeSound("sounds/book4/2/8.mp3", 14));
  h.main().so->write("appLng", 2);
  h.main().content->changeView("book4");
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 5 && book->e1; }, 200));
  double staged = h.now();
  auto flower = book->o2, bee = book->h1;
  EXPECT_EQ(flower->name(), "4_o2");
  EXPECT_EQ(bee->name(), "4_h1");
  h.advance(1.1 - (h.now() - staged));
  int followed = 0;
  while (h.now() - staged < 8.95) {
    double s = flower->scaleX();
    EXPECT_NEAR(bee->x(), flower->x() + 100 * s, 0.01);
    EXPECT_NEAR(bee->y(), flower->y() - 520 * s, 0.01);
    EXPECT_FLOAT_EQ(bee->scaleX(), flower->scaleX());
    EXPECT_FLOAT_EQ(bee->alpha(), flower->alpha());
    ++followed;
    if (::testing::Test::HasFailure()) break;
    h.advance(1.0 / 60);
  }
  EXPECT_GT(followed, 400);
  h.advance(9.1 - (h.now() - staged));
  EXPECT_FLOAT_EQ(flower->x(), 850);
  float flowerY = flower->y();
  // The flower bobs on, and the bee rides it.
  bool bobbed = false;
  for (int i = 0; i < 90; ++i) {
    h.advance(1.0 / 60);
    bobbed = bobbed || flower->y() != flowerY;
    EXPECT_NEAR(bee->y(), flower->y() - 520 * flower->scaleX(), 0.01);
  }
  EXPECT_TRUE(bobbed);
  EXPECT_EQ(book->currentScene(), 5u);
}

// Scene 7's two parts follow their characters, their offsets rising by 16 and 11 units of the
// picture between 3 s and 5 s; the tween of those fields belongs to the view.
TEST_F(Book4Staging, SceneSevenOffsetsRiseWhileThePartsFollow) {
  h.main().so->write("appLng", 2);
  h.main().content->changeView("book4");
  auto* view = dynamic_cast<ViewBook4*>(book);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 7 && book->e2; }, 300));
  double staged = h.now();
  EXPECT_EQ(view->e1y, 136);
  EXPECT_EQ(view->e2y, 161);
  h.advance(2.9 - (h.now() - staged));
  EXPECT_EQ(view->e1y, 136);
  h.advance(5.1 - (h.now() - staged));
  EXPECT_EQ(view->e1y, 120);
  EXPECT_EQ(view->e2y, 150);
  double s1 = book->h1->scaleX(), s2 = book->h2->scaleX();
  EXPECT_LT(s1, 1);
  EXPECT_NEAR(book->e1->x(), book->h1->x() + 130 * s1, 0.01);
  EXPECT_NEAR(book->e1->y(), book->h1->y() + 120 * s1, 0.01);
  EXPECT_NEAR(book->e2->x(), book->h2->x() + 82 * s2, 0.01);
  EXPECT_NEAR(book->e2->y(), book->h2->y() + 150 * s2, 0.01);
  EXPECT_FLOAT_EQ(book->e1->scaleX(), static_cast<float>(s1));
  EXPECT_FLOAT_EQ(book->e2->scaleX(), static_cast<float>(s2));
}

}  // namespace
}  // namespace pb
