// Books 5, 6 and 7 staged on the real player: book 6's shake and lightning, book 7's three layers
// and its mirrored kept background, the changes of face that fade in over the old one, and the
// kept pictures of books 5 and 7 still loaded when a later scene reuses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/book/BookHarness.h"
#include "app/ui/Btn.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace pb {
namespace {

class BookStaging : public ::testing::Test {
 protected:
  void open(const std::string& name) {
    ASSERT_TRUE(h.startApp());
    book = h.book(name);
    ASSERT_NE(book, nullptr);
    for (const auto& entry : book->img_array)
      ASSERT_TRUE(h.writePicture(BookPictures::pictureFile(entry), 64, 32));
    h.advance(8);
    h.main().content->changeView(name);
  }
  // Runs until scene `scene` has been staged (its slot `slot` filled); the time of staging.
  double untilScene(unsigned scene, std::shared_ptr<engine::Image> ViewBook::*slot) {
    bool ok = h.runUntil([&] { return book->currentScene() == scene && book->*slot; }, 300);
    EXPECT_TRUE(ok) << "scene " << scene;
    return h.now();
  }
  int indexOf(const engine::DisplayObject* child) { return book->getChildIndex(child); }

  test::BookHarness h;
  ViewBook* book = nullptr;
};

TEST_F(BookStaging, BookSixShakeEndsExactlyWhereTheViewStood) {
  open("book6");
  if (HasFatalFailure()) return;
  untilScene(5, &ViewBook::r2);
  const float x0 = book->x(), y0 = book->y();
  double maxDx = 0, maxDy = 0;
  // The giant lands at 3 s and the shake runs from 2 s to 2.7 s after that.
  for (int i = 0; i < 60 * 7; ++i) {
    h.advance(1.0 / 60);
    maxDx = std::max(maxDx, std::abs(double(book->x()) - x0));
    maxDy = std::max(maxDy, std::abs(double(book->y()) - y0));
  }
  EXPECT_GT(maxDx, 5);
  EXPECT_LE(maxDx, 10);
  EXPECT_LE(maxDy, 10);
  EXPECT_EQ(book->x(), x0);
  EXPECT_EQ(book->y(), y0);
}

TEST_F(BookStaging, BookSixLightningFlashesBothPicturesInTurn) {
  // Long narration for both lines of scene 5, so the scene lasts past its first lightning.
  ASSERT_TRUE(h.writeSound("sounds/book6/2/8.mp3", 9));
  ASSERT_TRUE(h.writeSound("sounds/book6/2/9.mp3", 9));
  open("book6");
  if (HasFatalFailure()) return;
  double staged = untilScene(5, &ViewBook::r2);
  auto r1 = book->r1, r2 = book->r2;
  auto at = [&](double t) { h.advance(staged + t - h.now()); };
  at(9.9);
  EXPECT_EQ(r1->alpha(), 0);
  EXPECT_EQ(r2->alpha(), 0);
  // The first lightning is due 7 s after the giant landed (3 s): r1 peaks at 0.7 s into it, r2
  // 0.6 s later; each ends dark after 2 s.
  at(10.22);
  EXPECT_NEAR(r1->alpha(), 0.8, 0.12);
  EXPECT_NEAR(r2->alpha(), 0, 0.01);
  at(10.72);
  EXPECT_NEAR(r1->alpha(), 1, 0.12);
  at(10.82);
  EXPECT_NEAR(r2->alpha(), 0.8, 0.12);
  at(11.02);
  EXPECT_NEAR(r1->alpha(), 0.5, 0.12);
  at(11.32);
  EXPECT_NEAR(r2->alpha(), 1, 0.12);
  at(12.05);
  EXPECT_NEAR(r1->alpha(), 0, 0.05);
  at(12.7);
  EXPECT_NEAR(r2->alpha(), 0, 0.05);
}

TEST_F(BookStaging, BookSixSceneChangeCancelsTheLightningStillToCome) {
  // Narration long enough for the first lightning (10 s) but not the second (13.5 s).
  ASSERT_TRUE(h.writeSound("sounds/book6/2/8.mp3", 5));
  open("book6");
  if (HasFatalFailure()) return;
  double staged = untilScene(5, &ViewBook::r2);
  auto r1 = book->r1;
  h.clearLog();
  float brightest = 0;
  auto cleared = [&] {
    for (const auto& line : h.traceLines())
      if (line == "ViewBook: NASTEPNY EKRAN") return true;
    return false;
  };
  while (!cleared()) {
    h.advance(1.0 / 60);
    brightest = std::max(brightest, r1->alpha());
    ASSERT_LT(h.now() - staged, 30);
  }
  double clearing = h.now() - staged;
  ASSERT_GT(clearing, 11);
  ASSERT_LT(clearing, 13.4);
  EXPECT_GT(brightest, 0.9) << "the first lightning came";
  EXPECT_EQ(h.main().juggler().removeDelayedCalls({book, "f5r1"}), 0);
  EXPECT_TRUE(book->ftri_array.empty());
  h.advance(staged + 15 - h.now());
  EXPECT_EQ(r1->alpha(), 0);
}

TEST_F(BookStaging, BookSevenUpperLayersCoverTheSceneBelow) {
  open("book7");
  if (HasFatalFailure()) return;
  untilScene(3, &ViewBook::e1);
  // The character on the view was staged before the second layer, which now lies above it; the
  // layer's own picture was followed by an `add`, which put the black layer back on top.
  EXPECT_GT(indexOf(book->bg2.get()), indexOf(book->h1.get()));
  EXPECT_GT(indexOf(book->btnBlack.get()), indexOf(book->bg2.get()));
  double staged = untilScene(4, &ViewBook::e1);
  EXPECT_GT(indexOf(book->bg3.get()), indexOf(book->bg2.get()));
  EXPECT_GT(indexOf(book->bg2.get()), indexOf(book->bg.get()));
  EXPECT_GT(indexOf(book->btnBlack.get()), indexOf(book->bg3.get()));
  h.advance(staged + 13.5 - h.now());
  EXPECT_NEAR(book->bg2->alpha(), 1, 1e-6);
  EXPECT_NEAR(book->bg3->alpha(), 1, 1e-6);
}

TEST_F(BookStaging, BookSevenMirrorsTheKeptBackgroundInPlace) {
  open("book7");
  if (HasFatalFailure()) return;
  untilScene(2, &ViewBook::e2);
  auto sceneTwo = book->iBg->texture();
  ASSERT_NE(sceneTwo, nullptr);
  untilScene(4, &ViewBook::e1);
  ASSERT_NE(book->iBg2, nullptr);
  ASSERT_NE(book->iBg2->texture(), nullptr) << "the kept 2_bg was released";
  EXPECT_EQ(book->iBg2->texture(), sceneTwo);
  // Mirrored about its own middle: it spans 0 .. width of the layer's space, as unmirrored.
  const float w = static_cast<float>(sceneTwo->width());
  EXPECT_EQ(book->iBg2->scaleX(), -1);
  EXPECT_EQ(book->iBg2->x(), w);
  const float left = std::min(book->iBg2->x(), book->iBg2->x() + book->iBg2->scaleX() * w);
  EXPECT_EQ(left, 0);
}

TEST_F(BookStaging, BookFiveTremblingStopsWhenTheNextPoseFadesIn) {
  open("book5");
  if (HasFatalFailure()) return;
  double staged = untilScene(6, &ViewBook::h3);
  auto fox = book->h2;
  h.advance(staged + 2.5 - h.now());
  float lowest = fox->y(), highest = fox->y();
  while (h.now() < staged + 2.95) {
    h.advance(1.0 / 60);
    lowest = std::min(lowest, fox->y());
    highest = std::max(highest, fox->y());
  }
  EXPECT_GT(highest - lowest, 0.5) << "trembles before the new pose";
  // Mummy Bunny comes with her line, the little bunny in her arms: the lone one stops trembling
  // and fades under the hug.
  EXPECT_EQ(book->h1->alpha(), 0) << "the hug is there before its line";
  ASSERT_TRUE(h.runUntil([&] { return book->h1->alpha() > 0; }, 60));
  h.advance(0.1);
  const float x = fox->x(), y = fox->y(), alpha = fox->alpha();
  EXPECT_LT(alpha, 1);
  h.advance(0.2);
  EXPECT_EQ(fox->x(), x);
  EXPECT_EQ(fox->y(), y);
  EXPECT_LT(fox->alpha(), alpha);
  h.advance(1);
  EXPECT_EQ(fox->alpha(), 0);
  EXPECT_EQ(book->h1->alpha(), 1);
}

// A change of face or pose: the new picture fades in over the old, which goes only once it is
// covered, so the scene never shows through the character while the two change places.
struct FaceChange {
  const char* book;
  unsigned scene;
  std::vector<int> lines;  // the scene's lines, narrated long enough for the change to come
  std::shared_ptr<engine::Image> ViewBook::*before;
  std::shared_ptr<engine::Image> ViewBook::*after;
};

class FaceChanges : public BookStaging, public ::testing::WithParamInterface<FaceChange> {};

TEST_P(FaceChanges, NewFaceFadesInOverTheOldWhichGoesOnceCovered) {
  const FaceChange& c = GetParam();
  for (int line : c.lines)
    ASSERT_TRUE(h.writeSound("sounds/" + std::string(c.book) + "/2/" + std::to_string(line) + ".mp3", 12));
  open(c.book);
  if (HasFatalFailure()) return;
  double staged = untilScene(c.scene, c.after);
  auto before = book->*c.before, after = book->*c.after;
  ASSERT_NE(before, nullptr);
  bool shown = false, covered = false, gone = false;
  while (h.now() < staged + 20 && book->currentScene() == c.scene) {
    h.advance(1.0 / 60);
    const float a = after->alpha(), b = before->alpha();
    if (!covered && a > 0.01f && a < 0.99f) {
      EXPECT_GT(b, 0.99f) << "see-through at " << h.now() - staged << " s";
    }
    shown = shown || b > 0.99f;
    covered = covered || a > 0.99f;
    // The old picture may itself fade in first; it goes when it vanishes after being seen.
    if (shown && b < 0.01f) {
      EXPECT_TRUE(covered) << "the old picture went before the new one covered it";
      gone = covered;
    }
  }
  EXPECT_TRUE(covered) << "the new face never showed";
  EXPECT_TRUE(gone) << "the old face stayed under the new";
}

INSTANTIATE_TEST_SUITE_P(Books, FaceChanges,
                         ::testing::Values(FaceChange{"book5", 5, {11, 12, 13}, &ViewBook::h1, &ViewBook::h4},
                                           FaceChange{"book5", 5, {11, 12, 13}, &ViewBook::h4, &ViewBook::e1},
                                           FaceChange{"book5", 8, {18, 19, 20}, &ViewBook::h1, &ViewBook::h2},
                                           FaceChange{"book6", 1, {1, 2}, &ViewBook::h1, &ViewBook::h3},
                                           FaceChange{"book6", 4, {6, 7}, &ViewBook::h1, &ViewBook::h2},
                                           FaceChange{"book6", 6, {10, 11}, &ViewBook::h2, &ViewBook::h3},
                                           FaceChange{"book7", 3, {5, 6, 7}, &ViewBook::h1, &ViewBook::h3},
                                           FaceChange{"book7", 8, {15}, &ViewBook::h1, &ViewBook::h2}));

struct Kept {
  const char* book;
  unsigned scene;
  std::shared_ptr<engine::Image> ViewBook::*slot;
  const char* texture;
};

class KeptPictures : public BookStaging, public ::testing::WithParamInterface<Kept> {};

TEST_P(KeptPictures, StillLoadedWhenALaterSceneReusesThem) {
  const Kept& k = GetParam();
  open(k.book);
  if (HasFatalFailure()) return;
  untilScene(k.scene, k.slot);
  const auto& image = book->*k.slot;
  EXPECT_EQ(image->name(), k.texture);
  EXPECT_NE(image->texture(), nullptr) << k.book << " " << k.texture;
}

INSTANTIATE_TEST_SUITE_P(Books, KeptPictures,
                         ::testing::Values(Kept{"book5", 2, &ViewBook::h1, "1_h1"},
                                           Kept{"book5", 6, &ViewBook::h2, "5_h2"},
                                           Kept{"book7", 5, &ViewBook::h1, "4_h2"},
                                           Kept{"book7", 6, &ViewBook::e1, "4_e1"},
                                           Kept{"book7", 9, &ViewBook::h1, "3_h1"}));

}  // namespace
}  // namespace pb
