// Book 1 staged on the real player: the background layer's placement, and the three looping
// effects of scene 6 through the fade that ends the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Main.h"
#include "app/book/BookHarness.h"
#include "app/views/Content.h"
#include "app/views/ViewBook1.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {
namespace {

class Book1Staging : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.startApp());
    book = h.book("book1");
    ASSERT_NE(book, nullptr);
    for (const auto& entry : book->img_array)
      ASSERT_TRUE(h.writePicture(BookPictures::pictureFile(entry), 64, 32));
    h.advance(8);
    h.main().content->changeView("book1");
  }
  // The time of the latest trace line equal to `line`, or -1.
  double lastTrace(const std::string& line) {
    double t = -1;
    for (const auto& e : h.log("trace")) {
      if (e.value("line", "") == line) t = e.value("t", 0.0);
    }
    return t;
  }

  test::BookHarness h;
  ViewBook* book = nullptr;
};

TEST_F(Book1Staging, SceneOneHangsFromTheBottomRightCorner) {
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 1 && book->iBg; }, 60));
  EXPECT_FLOAT_EQ(book->bg->pivotX(), 64);
  EXPECT_FLOAT_EQ(book->bg->pivotY(), 32);
  EXPECT_FLOAT_EQ(book->bg->x(), 2376);
  EXPECT_FLOAT_EQ(book->bg->y(), 1080);
  EXPECT_NEAR(book->bg->scaleX(), 1.5, 0.01);
  // The zoom is linear, from 1.5 to 1 over 14 s.
  double staged = h.now();
  h.advance(3);
  EXPECT_NEAR(book->bg->scaleX(), 1.5 - 0.5 * (h.now() - staged) / 14, 0.01);
}

TEST_F(Book1Staging, SceneSixLoopsRunIntoTheFadeAndStop) {
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 6 && book->h3; }, 200));
  auto jez = book->h3;
  double maxDx = 0, maxDy = 0;
  h.clearLog();
  // Until the scene's break: the hedgehog jitters within 3 units of where it was put.
  while (lastTrace("ViewBook: NASTEPNY EKRAN") < 0) {
    maxDx = std::max(maxDx, std::abs(jez->x() - 596.0));
    maxDy = std::max(maxDy, std::abs(jez->y() - 596.0));
    h.advance(1.0 / 60);
    ASSERT_LT(h.now(), 1000);
  }
  EXPECT_LE(maxDx, 3);
  EXPECT_LE(maxDy, 3);
  EXPECT_GT(maxDx + maxDy, 0);
  double clear = lastTrace("ViewBook: NASTEPNY EKRAN");
  // 0.85 s into the fade the loops still run; the mouse is somewhere in its hop.
  h.advance(0.85 - (h.now() - clear));
  ASSERT_NE(book->h3, nullptr);
  float at = book->h3->x() + book->h3->y();
  bool moved = false;
  for (int i = 0; i < 5 && book->h3; ++i) {
    h.advance(1.0 / 60);
    if (book->h3 && book->h3->x() + book->h3->y() != at) moved = true;
  }
  EXPECT_TRUE(moved);
  // From 0.9 s no loop re-arms; at 1 s the images are gone.
  h.advance(0.97 - (h.now() - clear));
  for (const char* loop : {"jumpMouse", "flyOwl", "shakeJez"}) {
    EXPECT_EQ(h.main().juggler().removeDelayedCalls({book, loop}), 0) << loop;
  }
  h.advance(0.05);
  EXPECT_EQ(book->h1, nullptr);
  EXPECT_EQ(book->h3, nullptr);
  EXPECT_TRUE(book->ftr_array.empty());
}

}  // namespace
}  // namespace pb
