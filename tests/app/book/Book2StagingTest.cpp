// Book 2 staged on the real player: the four lamps of scene 1 all switching by the first one,
// and scene 6, where a part follows the descending kept robot and a picture leaves the
// background layer for the view when its move starts.
#include <gtest/gtest.h>

#include "app/MK.h"
#include "app/Main.h"
#include "app/book/BookHarness.h"
#include "app/views/Content.h"
#include "app/views/ViewBook2.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace pb {
namespace {

class Book2Staging : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.startApp());
    book = h.book("book2");
    ASSERT_NE(book, nullptr);
    for (const auto& entry : book->img_array)
      ASSERT_TRUE(h.writePicture(BookPictures::pictureFile(entry), 64, 32));
    // Long narration, so that every scene outlasts its staging.
    ASSERT_TRUE(h.writeSound("narration.mp3", 8));
    for (int n = 0; n <= 12; ++n)
      ASSERT_TRUE(h.linkFile("sounds/book2/2/" + std::to_string(n) + ".mp3", "narration.mp3"));
    h.advance(8);
    h.main().content->changeView("book2");
  }

  test::BookHarness h;
  ViewBook* book = nullptr;
};

TEST_F(Book2Staging, LampsAllSwitchByTheFirstLamp) {
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 1 && book->o4; }, 120));
  auto& j = h.main().juggler();
  h.advance(1);
  // The first lamp held dark: every other lamp, whatever its own state, turns on and stays on.
  j.removeTweens(book->o1);
  book->o1->setAlpha(0);
  h.advance(1.2);
  for (auto* lamp : {&book->o2, &book->o3, &book->o4}) EXPECT_FLOAT_EQ((*lamp)->alpha(), 1);
  h.advance(0.7);
  for (auto* lamp : {&book->o2, &book->o3, &book->o4}) EXPECT_FLOAT_EQ((*lamp)->alpha(), 1);
  // Held lit: they all turn off.
  book->o1->setAlpha(1);
  h.advance(1.2);
  for (auto* lamp : {&book->o2, &book->o3, &book->o4}) EXPECT_FLOAT_EQ((*lamp)->alpha(), 0);
}

TEST_F(Book2Staging, SceneSixFollowsTheKeptRobotAndLiftsThePictureOntoTheView) {
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 6 && book->o4; }, 300));
  double staged = h.now();
  auto robot = book->h1;
  auto part = book->o1;
  auto lifted = book->o4;
  // The kept picture is still loaded, mirrored and hanging above the canvas.
  EXPECT_EQ(robot->name(), "4_h2");
  ASSERT_TRUE(book->pictures().tx_array && book->pictures().tx_array->count("4_h2"));
  EXPECT_NE(book->pictures().tx_array->at("4_h2"), nullptr);
  EXPECT_FLOAT_EQ(robot->scaleX(), -0.8f);
  EXPECT_FLOAT_EQ(robot->scaleY(), 0.8f);
  EXPECT_FLOAT_EQ(part->alpha(), 0);

  // From 2.5 s (its fade-in done) to near the end of the descent at 9 s, every frame.
  h.advance(2.5 - (h.now() - staged));
  int checked = 0;
  double lowest = 0;
  while (h.now() - staged < 8.9) {
    double s = robot->scaleY(), y = robot->y();
    EXPECT_NEAR(part->x(), robot->x() - 499 * s, 0.01);
    EXPECT_NEAR(part->y(), y - 261 * s, 0.01);
    EXPECT_NEAR(part->scaleX(), MK::valueEquivalent(y, 500, 1080, 1, 0.2), 1e-4);
    EXPECT_NEAR(part->alpha(), MK::valueEquivalent(y, 900, 1080, 1, 0), 1e-4);
    EXPECT_FLOAT_EQ(robot->scaleX(), -robot->scaleY());
    lowest = y;
    ++checked;
    if (::testing::Test::HasFailure()) break;
    h.advance(1.0 / 60);
  }
  EXPECT_GT(checked, 300);
  // It went down far enough for the part to shrink and fade out.
  EXPECT_GT(lowest, 990);
  EXPECT_LT(part->alpha(), 0.5);

  // Teddy waits unseen in the doorway on the background layer until his line: then he shows in
  // the opening door and runs onto the view, in front of Bip, to stand against his side.
  EXPECT_EQ(lifted->parent(), book->bg.get());
  EXPECT_FLOAT_EQ(lifted->x(), 1388);
  EXPECT_FLOAT_EQ(lifted->y(), 690);
  EXPECT_FLOAT_EQ(lifted->alpha(), 0);
  ASSERT_TRUE(h.runUntil([&] { return lifted->parent() != book->bg.get(); }, 60));
  EXPECT_EQ(lifted->parent(), static_cast<engine::DisplayObjectContainer*>(book));
  EXPECT_FLOAT_EQ(lifted->alpha(), 1);
  EXPECT_LT(book->o3->rotation(), MK::deg2rad(-30)) << "the door is open as he comes out";
  // The same numbers, now in canvas units: one frame of the ease from the doorway.
  EXPECT_NEAR(lifted->x(), 1388, 3);
  EXPECT_NEAR(lifted->y(), 690, 3);
  EXPECT_FALSE(lifted->touchable());
  EXPECT_GT(book->getChildIndex(lifted.get()), book->getChildIndex(robot.get())) << "in front of Bip";
  h.advance(1.9);
  EXPECT_FLOAT_EQ(lifted->x(), 1190);
  EXPECT_FLOAT_EQ(lifted->y(), 1076);
  EXPECT_FLOAT_EQ(lifted->scaleX(), 0.85f);
}

// The toys of scene 2 stop nearer the centre and smaller on narrow stages.
TEST(Book2Toys, EndByTheStageRatio) {
  struct Case {
    int width;  // physical pixels of a 1080-high landscape screen
    float x1, x2, x3, x4, scale;
  };
  for (Case c : {Case{1426, 1000, 1100, 2376 - 1100, 2376 - 1100, 0.85f},
                 Case{2376, 840, 1040, 2376 - 900, 2376 - 940, 1.f}}) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    test::HarnessOptions o;
    o.width = c.width;
    test::BookHarness h(o);
    ASSERT_TRUE(h.startApp());
    ViewBook* book = h.book("book2");
    ASSERT_NE(book, nullptr);
    for (const auto& entry : book->img_array)
      ASSERT_TRUE(h.writePicture(BookPictures::pictureFile(entry), 64, 32));
    ASSERT_TRUE(h.writeSound("narration.mp3", 8));
    for (int n = 0; n <= 4; ++n)
      ASSERT_TRUE(h.linkFile("sounds/book2/2/" + std::to_string(n) + ".mp3", "narration.mp3"));
    h.advance(8);
    h.main().content->changeView("book2");
    ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 2 && book->o4; }, 120));
    h.advance(11.6);
    EXPECT_NEAR(book->o1->x(), c.x1, 0.5);
    EXPECT_NEAR(book->o2->x(), c.x2, 0.5);
    EXPECT_NEAR(book->o3->x(), c.x3, 0.5);
    EXPECT_NEAR(book->o4->x(), c.x4, 0.5);
    for (auto* toy : {&book->o1, &book->o2, &book->o3, &book->o4})
      EXPECT_NEAR((*toy)->scaleX(), c.scale, 0.005);
  }
}

// With short narration the last scene comes before the timed loading has brought its pictures;
// the images staged without them show them once they arrive, on their given hinges.
TEST(Book2LatePictures, ShowOnceLoaded) {
  test::BookHarness h;
  ASSERT_TRUE(h.startApp());
  ViewBook* book = h.book("book2");
  ASSERT_NE(book, nullptr);
  for (const auto& entry : book->img_array)
    ASSERT_TRUE(h.writePicture(BookPictures::pictureFile(entry), 64, 32));
  // The scenes before go by at the pace of missing narration; the last one lasts.
  ASSERT_TRUE(h.writeSound("sounds/book2/2/11.mp3", 20));
  ASSERT_TRUE(h.writeSound("sounds/book2/2/12.mp3", 20));
  h.advance(8);
  h.main().content->changeView("book2");
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 6 && book->o4; }, 200));
  auto door = book->o3, teddy = book->o4;
  ASSERT_EQ(teddy->texture(), nullptr) << "the scene came after all pictures were loaded";
  ASSERT_TRUE(h.runUntil([&] { return teddy->texture() != nullptr; }, 40));
  EXPECT_EQ(book->currentScene(), 6u);
  EXPECT_NE(door->texture(), nullptr);
  EXPECT_FLOAT_EQ(teddy->getBounds(teddy.get()).width, 64);
  EXPECT_FLOAT_EQ(teddy->pivotX(), 150);
  EXPECT_FLOAT_EQ(teddy->pivotY(), 326);
  EXPECT_NE(teddy->parent(), nullptr);
}

}  // namespace
}  // namespace pb
