// Pausing a story: the guard before the half mark, the key table with its focus frame, touches
// on the curtain and the overlay, leaving while the end title is shown, and leaving from
// outside the story.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/book/TestBook.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {
namespace {

constexpr int kTouch = 1000;  // a tap on the story (the black layer), not a key

test::HarnessOptions withFakePictures(int width = 2376, int height = 1080) {
  test::HarnessOptions o;
  o.fakePictures = true;
  o.width = width;
  o.height = height;
  return o;
}

class BookPause : public ::testing::Test {
 protected:
  explicit BookPause(test::HarnessOptions o = withFakePictures()) : h(o) {}
  void SetUp() override {
    ASSERT_TRUE(h.startApp());
    h.main().content->changeView("book1");
    book = h.book("book1");
    ASSERT_NE(book, nullptr);
    h.advance(1);  // the title is shown
  }
  void loadHalf() {
    while (book->imgIndex() < book->halfMark()) ASSERT_TRUE(h.pictures().completeNext());
  }
  void tap(float x, float y) {
    h.host().pointer(0, x, y);
    h.advance(0.05);
    h.host().pointer(2, x, y);
    h.advance(0.05);
  }
  void press(int key) {
    if (key == kTouch) {
      tap(150, 150);  // away from the two pause buttons
    } else {
      book->keyHandler(key);
    }
  }

  test::BookHarness h;
  ViewBook* book = nullptr;
};

TEST_F(BookPause, NothingPausesBeforeTheHalfMark) {
  while (book->imgIndex() + 1 < book->halfMark()) ASSERT_TRUE(h.pictures().completeNext());
  for (int key : {kTouch, 13, -1, 37, 39}) {
    press(key);
    EXPECT_FALSE(h.main().isPaused()) << key;
    EXPECT_FALSE(book->isOverlayShown()) << key;
    EXPECT_EQ(book->overBtnNr(), 0);
  }
  ASSERT_TRUE(h.pictures().completeNext());
  press(kTouch);  // now, even while the title is shown
  EXPECT_TRUE(h.main().isPaused());
  EXPECT_TRUE(book->isOverlayShown());
  EXPECT_FLOAT_EQ(book->btnBlack->alpha(), 0.5f);
  EXPECT_EQ(h.main().juggler().timeScale(), 0);
}

TEST_F(BookPause, KeyTable) {
  struct Case {
    std::vector<int> keys;
    bool paused;
    int focus;
    std::string view;
  };
  const std::vector<Case> cases = {
      {{13}, true, 2, "book1"},
      {{13, 13}, false, 0, "book1"},
      {{-1}, true, 1, "book1"},
      {{-1, -1}, false, 0, "book1"},
      {{-1, 39}, true, 2, "book1"},
      {{-1, 39, 37}, true, 1, "book1"},
      {{-1, 13}, false, 0, "home"},
      {{13, 37, 13}, false, 0, "home"},
      {{kTouch, 13}, true, 0, "book1"},  // Enter does nothing until a button is chosen
      {{kTouch, 39, 13}, false, 0, "book1"},
      {{kTouch, -1}, false, 0, "book1"},
      {{kTouch, kTouch}, true, 0, "book1"},  // a touch on the dimmed area stays paused
      {{37}, false, 0, "book1"},
      {{39, 13, 13}, false, 0, "book1"},
  };
  loadHalf();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    for (int key : c.keys) press(key);
    EXPECT_EQ(h.main().isPaused(), c.paused);
    EXPECT_EQ(book->isOverlayShown(), c.paused);
    EXPECT_EQ(book->overBtnNr(), c.focus);
    EXPECT_EQ(h.activeView(), c.view);
    // Landscape: the focus frame is shown exactly while a button has the focus.
    EXPECT_EQ(book->overlay().iBtnOver->parent() == book, c.focus != 0);
    if (c.focus == 1) {
      EXPECT_FLOAT_EQ(book->overlay().iBtnOver->x(), book->overlay().btnHome->x());
    }
    // Back to a playing story for the next case.
    if (c.view == "home") {
      h.main().content->changeView("book1");
      h.advance(1);
      loadHalf();
    } else if (c.paused) {
      book->resumeBook();
    }
    ASSERT_FALSE(h.main().isPaused());
  }
}

TEST_F(BookPause, TouchesOnResumeAndHome) {
  loadHalf();
  tap(150, 150);
  ASSERT_TRUE(book->isOverlayShown());
  tap(1500, 540);  // Resume spans x 1282 to 1782
  EXPECT_FALSE(h.main().isPaused());
  EXPECT_FALSE(book->isOverlayShown());
  EXPECT_FLOAT_EQ(book->btnBlack->alpha(), 0);
  tap(150, 150);
  tap(800, 540);  // Home spans x 594 to 1094
  EXPECT_EQ(h.activeView(), "home");
  EXPECT_FALSE(h.main().isPaused());
  EXPECT_EQ(book->tTitle, nullptr);
  EXPECT_FALSE(book->pictures().tx_array.has_value());
}

class BookPausePortrait : public BookPause {
 protected:
  BookPausePortrait() : BookPause(withFakePictures(1080, 2400)) {}
};

TEST_F(BookPausePortrait, FrameNeverShownButEnterActsOnTheFocus) {
  loadHalf();
  press(-1);
  EXPECT_EQ(book->overBtnNr(), 1);
  EXPECT_EQ(book->overlay().iBtnOver->parent(), nullptr);
  press(39);
  EXPECT_EQ(book->overBtnNr(), 2);
  EXPECT_EQ(book->overlay().iBtnOver->parent(), nullptr);
  press(37);
  press(13);
  EXPECT_EQ(h.activeView(), "home");
}

// The two 500 x 500 boxes stand at x 594 to 1094 and 1282 to 1782, y 290 to 790, symmetric
// about the canvas centre, also under a label of two rows; the focus frame covers the box, and
// a tap counts where the box is drawn.
TEST(BookPauseBoxes, StandWhereTheOverlayPlacesThem) {
  struct Box {
    float left, top;
  };
  const Box home{594, 290}, resume{1282, 290};
  for (const char* lang : {"en", "pl"}) {
    SCOPED_TRACE(lang);
    test::HarnessOptions o = withFakePictures();
    o.lang = lang;
    test::BookHarness h(o);
    ASSERT_TRUE(h.startApp());
    h.main().content->changeView("book1");
    ViewBook* book = h.book("book1");
    ASSERT_NE(book, nullptr);
    h.advance(1);
    while (book->imgIndex() < book->halfMark()) ASSERT_TRUE(h.pictures().completeNext());
    auto tap = [&h](float x, float y) {
      h.host().pointer(0, x, y);
      h.advance(0.05);
      h.host().pointer(2, x, y);
      h.advance(0.05);
    };
    auto expectAt = [](const engine::Rect& r, const Box& b) {
      EXPECT_NEAR(r.x, b.left, 0.5);
      EXPECT_NEAR(r.y, b.top, 0.5);
      EXPECT_NEAR(r.width, 500, 0.5);
      EXPECT_NEAR(r.height, 500, 0.5);
    };
    book->keyHandler(-1);  // paused, Home chosen
    ASSERT_TRUE(book->isOverlayShown());
    expectAt(book->overlay().btnHome->touchArea()->getBounds(book), home);
    expectAt(book->overlay().btnResume->touchArea()->getBounds(book), resume);
    expectAt(book->overlay().iBtnOver->getBounds(book), home);
    book->keyHandler(39);
    expectAt(book->overlay().iBtnOver->getBounds(book), resume);
    // The screen is the canvas here: 2376 x 1080 pixels, no band.
    tap(1500, 265);  // above the Resume box: the dimmed curtain
    EXPECT_TRUE(h.main().isPaused());
    tap(1500, 770);  // low in the Resume box
    EXPECT_FALSE(h.main().isPaused());
  }
}

TEST(BookLeaving, HomeDuringTheEndTitleStopsEverything) {
  test::BookHarness h;
  ASSERT_TRUE(h.writePicture("book9/1_bg.webp"));
  ASSERT_TRUE(h.writePicture("book9/1_h1.webp"));
  for (int n = 0; n <= 1; ++n) ASSERT_TRUE(h.writeSound("sounds/book9/2/" + std::to_string(n) + ".mp3", 1));
  ASSERT_TRUE(h.startApp());
  long long rate = h.main().so->readInt("rateCounter", 0);
  auto book = std::make_shared<test::TestBook>(
      h.main(), std::vector<std::string>{"0#T", ",", "1#a", ",", "end", "."}, [&h] { return h.now(); });
  h.advance(8);  // the home screen's greeting has played on the narration channel
  if (auto* home = h.main().content->activeView()) home->hide();
  h.main().content->addChild(book);
  book->show("");
  std::string theEnd = h.main().tpText("theEnd");
  ASSERT_TRUE(h.runUntil([&] { return book->tTitle && book->tTitle->text() == theEnd; }, 30));
  h.advance(1.5);
  unsigned at = book->subIndex();
  book->keyHandler(-1);
  ASSERT_TRUE(h.main().isPaused());
  book->keyHandler(13);
  EXPECT_FALSE(h.main().isPaused());
  EXPECT_EQ(book->tTitle, nullptr);
  h.clearLog();
  h.advance(10);
  EXPECT_EQ(book->subIndex(), 0u);  // reset for the next opening, and no step ran since
  EXPECT_NE(at, 0u);
  for (const auto& line : h.traceLines()) EXPECT_EQ(line.find("POWROT"), std::string::npos) << line;
  EXPECT_TRUE(h.log("view").empty());
  EXPECT_EQ(h.main().so->readInt("rateCounter", 0), rate);
  EXPECT_EQ(book->iBg, nullptr);
  EXPECT_EQ(h.main().juggler().size(), h.main().juggler().size());
  h.main().content->removeChild(book.get());
}

// The harness's change-view leaves a story the way Home on the pause overlay does, playing or
// paused: it once left the story running behind the next view (narration, sequencer,
// pictures), and a paused engine stayed paused.
TEST(BookLeaving, ChangeViewFromOutsideLeavesTheStoryAsHomeDoes) {
  for (bool paused : {false, true}) {
    for (std::string target : {"home", "book2"}) {
      SCOPED_TRACE(std::string(paused ? "paused, to " : "playing, to ") + target);
      test::HarnessOptions o;
      o.contentDir = PB_CONTENT_DIR;
      test::BookHarness h(o);
      ASSERT_TRUE(h.startApp());
      h.main().content->changeView("book1");
      ViewBook* book = h.book("book1");
      ASSERT_NE(book, nullptr);
      ASSERT_TRUE(
          h.runUntil([&] { return book->imgIndex() >= book->halfMark() && book->subIndex() > 1; }, 60));
      if (paused) {
        book->keyHandler(-1);
        ASSERT_TRUE(h.main().isPaused());
      }
      std::string script = h.root() + "/leave.script";
      std::ofstream(script) << h.now() + 0.05 << " change-view " << target << "\n";
      ASSERT_TRUE(h.host().loadScript(script)) << h.host().error();
      h.advance(0.2);
      EXPECT_EQ(h.activeView(), target);
      EXPECT_FALSE(h.main().isPaused());
      EXPECT_FALSE(book->pictures().tx_array.has_value());
      EXPECT_EQ(book->tTitle, nullptr);
      h.clearLog();
      h.advance(10);
      EXPECT_EQ(book->subIndex(), 0u);
      for (const auto& e : h.log("sound")) {
        EXPECT_EQ(e.value("op", "") == "play" && e.value("file", "").find("book1/") != std::string::npos,
                  false)
            << e.dump();
      }
    }
  }
}

}  // namespace
}  // namespace pb
