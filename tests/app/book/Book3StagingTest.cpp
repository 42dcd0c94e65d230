// Book 3 staged on the real player: scene 3's character rising from below in three runs, and
// scene 4's two birds, which come with their line, stand on the cake as it sinks while they peck,
// and come to rest upright once it has flattened, never to start again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "app/book/BookHarness.h"
#include "app/views/Content.h"
#include "app/views/ViewBook3.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {
namespace {

class Book3Staging : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.startApp());
    book = h.book("book3");
    ASSERT_NE(book, nullptr);
    for (const auto& entry : book->img_array)
      ASSERT_TRUE(h.writePicture(BookPictures::pictureFile(entry), 64, 32));
    ASSERT_TRUE(h.writeSound("narration.mp3", 6));
    for (int n = 0; n <= 13; ++n)
      ASSERT_TRUE(h.linkFile("sounds/book3/2/" + std::to_string(n) + ".mp3", "narration.mp3"));
    h.advance(8);
    h.main().content->changeView("book3");
  }

  test::BookHarness h;
  ViewBook* book = nullptr;
};

TEST_F(Book3Staging, SceneThreeHopsUpFromTheBottomEdgeAndLandsOnIt) {
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 3 && book->o1; }, 200));
  double staged = h.now();
  auto roo = book->h1;
  const float bottom = static_cast<float>(book->endY());
  EXPECT_FLOAT_EQ(roo->y(), bottom);
  // Four runs of 0.75 s: up, down, up, down. Her feet never go below the canvas, where her line
  // would show only half of her.
  float top1 = 1e9f, landing = -1e9f, top2 = 1e9f;
  while (h.now() - staged < 3.2) {
    double t = h.now() - staged;
    if (t > 0.6 && t < 0.9) top1 = std::min(top1, roo->y());
    if (t > 1.35 && t < 1.65) landing = std::max(landing, roo->y());
    if (t > 2.1 && t < 2.4) top2 = std::min(top2, roo->y());
    EXPECT_LE(roo->y(), bottom + 0.01f);
    EXPECT_GE(roo->y(), bottom - 150.01f);
    h.advance(1.0 / 60);
  }
  EXPECT_NEAR(top1, bottom - 150, 2);
  EXPECT_NEAR(landing, bottom, 8);
  EXPECT_NEAR(top2, bottom - 150, 2);
  h.advance(1);
  EXPECT_FLOAT_EQ(roo->y(), bottom);
  EXPECT_FLOAT_EQ(roo->x(), book->centerX() + 200);
  EXPECT_FLOAT_EQ(roo->scaleX(), 1);
}

TEST_F(Book3Staging, SceneFoursBirdsComeWithTheirLineStandOnTheSinkingCakeAndComeToRest) {
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 4 && book->o2; }, 300));
  // While the cake is put down, it stands whole and the birds are not there yet.
  auto a = book->e1, b = book->e2, cake = book->o1;
  h.advance(2);
  EXPECT_FLOAT_EQ(cake->scaleY(), 1);
  EXPECT_EQ(a->alpha(), 0);
  EXPECT_EQ(b->alpha(), 0);
  // Their line: the scene is seen closer, and the cake sinks under the birds.
  ASSERT_TRUE(h.runUntil([&] { return book->o1 == cake && cake->scaleY() < 1; }, 30));
  double sinking = h.now();
  auto& j = h.main().juggler();
  double widest = 0;
  while (h.now() - sinking < 3.9) {
    widest = std::max(
        {widest, std::abs(static_cast<double>(a->rotation())), std::abs(static_cast<double>(b->rotation()))});
    const double top = cake->y() - ViewBook3::kCakeTop * cake->scaleY();
    for (const auto& bird : {a, b}) EXPECT_NEAR(bird->y(), top - 22 * ViewBook3::kBirdScale, 1e-3);
    h.advance(1.0 / 60);
  }
  EXPECT_GT(widest, 0.05);
  EXPECT_TRUE(j.containsTweens(a));
  EXPECT_GT(book->bg->scaleX(), 1.5);
  EXPECT_EQ(a->alpha(), 1);
  // Once the cake is flat, within half a second both stand upright, and stay so.
  h.advance(4.55 - (h.now() - sinking));
  EXPECT_FLOAT_EQ(cake->scaleY(), 0.2f);
  for (int i = 0; i < 120; ++i) {
    ASSERT_NE(book->e1, nullptr);
    EXPECT_NEAR(a->rotation(), 0, 1e-6);
    EXPECT_NEAR(b->rotation(), 0, 1e-6);
    h.advance(1.0 / 60);
  }
  EXPECT_FALSE(j.containsTweens(a));
  EXPECT_FALSE(j.containsTweens(b));
}

}  // namespace
}  // namespace pb
