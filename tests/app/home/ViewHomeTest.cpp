// The home screen in a headless run of the whole application on the virtual clock: the
// first-start lock, what blocks the shelf, the back key, keys through the panels and the gate,
// and the hidden statistics switch.
#include <gtest/gtest.h>

#include <memory>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "app/support/AppRun.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnEvent.h"
#include "app/ui/ScrollList.h"
#include "app/utils/Audio.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/About.h"
#include "app/views/home/ParentalGate.h"
#include "app/views/home/Settings.h"
#include "runtime/host/Host.h"

namespace pb {
namespace {

// Key codes in the form ViewHome::keyHandler takes them.
constexpr int kEnter = 13, kUp = 38, kDown = 40;

class HomeRun : public test::AppRun {
 protected:
  // The platform has to be in the options before start() builds the application from them.
  void SetUp() override {
    options.os = "and";  // a phone or tablet, also where the tests run on Windows
    start();
  }
  Main& main() { return *app->main(); }
  ViewHome& home() {
    auto* h = dynamic_cast<ViewHome*>(main().content->view("home"));
    EXPECT_NE(h, nullptr);
    return *h;
  }
  // Started, shown, past the first-start lock and the fade.
  ViewHome& settledHome() {
    // until() runs to a point on the virtual clock, while pass() adds to it. The first-start lock
    // still holds at 5 s and is gone by 8 s, so 9 s leaves a margin.
    until(9);
    return home();
  }
};

TEST_F(HomeRun, FirstStartLocksTheShelfForFourSecondsButNotTheKeys) {
  until(5);
  ASSERT_EQ(main().content->activeViewName(), "home");
  ViewHome& h = home();
  EXPECT_TRUE(h.firstTime());
  EXPECT_FALSE(h.allowScroll());
  until(8);
  EXPECT_FALSE(h.firstTime());
  EXPECT_TRUE(h.allowScroll());
  // With true as the fallback, a flag that was never stored fails here too; the end of the lock
  // must have written false.
  EXPECT_FALSE(main().so->readBool("firstTime", true));
}

TEST_F(HomeRun, EnterOpensSlotOnesStoryEvenDuringTheLock) {
  until(5);
  ViewHome& h = home();
  ASSERT_FALSE(h.allowScroll());
  EXPECT_EQ(h.overBtnNr(), 1);
  h.keyHandler(kEnter);
  // Slots and books are numbered apart: slot 1 holds book5.
  EXPECT_EQ(main().content->activeViewName(), "book5");
}

TEST_F(HomeRun, PickerAndPanelsBlockTheShelfAndTheBackKeyClosesThem) {
  ViewHome& h = settledHome();
  ASSERT_TRUE(h.allowScroll());
  // False means nothing was open to close; each panel closed below makes the handler return true.
  EXPECT_FALSE(h.keyBackHandler());

  h.showLngs();
  EXPECT_TRUE(h.isLngsOpen());
  EXPECT_FALSE(h.allowScroll());
  EXPECT_TRUE(h.keyBackHandler());
  EXPECT_FALSE(h.isLngsOpen());

  // Focus numbers outside the story slots: -1 opens the settings, 0 the language picker and 8 the
  // about panel. Inside the settings the rows count down from -10.
  h.setOverBtnNr(-1);
  h.keyHandler(kEnter);
  EXPECT_TRUE(h.settings->visible());
  EXPECT_EQ(h.overBtnNr(), -10);
  EXPECT_FALSE(h.allowScroll());
  EXPECT_TRUE(h.keyBackHandler());
  EXPECT_FALSE(h.settings->visible());
  // Closing a panel puts the focus back on the button that opened it, so the keys go on from
  // there.
  EXPECT_EQ(h.overBtnNr(), -1);

  h.setOverBtnNr(8);
  h.keyHandler(kEnter);
  EXPECT_TRUE(h.about->visible());
  EXPECT_FALSE(h.allowScroll());
  EXPECT_TRUE(h.keyBackHandler(true));
  EXPECT_EQ(h.overBtnNr(), 8);
  EXPECT_TRUE(h.allowScroll());
}

TEST_F(HomeRun, KeysChoosingALanguageStoreItAndCloseThePicker) {
  ViewHome& h = settledHome();
  h.setOverBtnNr(0);
  h.keyHandler(kEnter);
  ASSERT_TRUE(h.isLngsOpen());
  unsigned start = main().lng();
  // Steps to a neighbour that exists whatever language the run began in: from 3 Down stores 4,
  // from 8 Up stores 7. It relies on the picker opening with the current language focused.
  h.keyHandler(start < 8 ? kDown : kUp);
  h.keyHandler(kEnter);
  EXPECT_FALSE(h.isLngsOpen());
  EXPECT_EQ(main().so->readInt("appLng"), start < 8 ? start + 1 : start - 1);
  EXPECT_EQ(h.overBtnNr(), 0);
}

// Opens the rate row's gate from the settings panel by keys (portrait: rows in one column).
ParentalGate& openRateGate(ViewHome& h) {
  h.setOverBtnNr(-1);
  h.keyHandler(kEnter);
  // Six steps down from the first row, -10, end on the rate row, -16. With the rows in more than
  // one column the same presses would land elsewhere.
  for (int i = 0; i < 6; ++i) h.keyHandler(kDown);
  EXPECT_EQ(h.overBtnNr(), -16);
  h.keyHandler(kEnter);
  EXPECT_TRUE(h.pg->visible());
  // The gate opens with the focus on 90; the button for digit d is 91 + d, so 4 is 95.
  EXPECT_EQ(h.overBtnNr(), 90);
  return *h.pg;
}

TEST_F(HomeRun, TheGateRunsItsActionOnlyAfterTheThirdRightDigit) {
  ViewHome& h = settledHome();
  // openRateGate counts its key presses for portrait, orientation 0.
  ASSERT_EQ(main().orientation(), 0);
  ParentalGate& pg = openRateGate(h);
  for (int digit : {pg.rand1(), pg.rand2()}) {
    h.setOverBtnNr(91 + digit);
    h.keyHandler(kEnter);
    EXPECT_TRUE(pg.visible());
  }
  // The gate's action stores rateClick, which makes it the witness of whether the action ran.
  EXPECT_FALSE(main().so->readBool("rateClick"));
  h.setOverBtnNr(91 + pg.rand3());
  h.keyHandler(kEnter);
  EXPECT_FALSE(pg.visible());
  EXPECT_TRUE(main().so->readBool("rateClick"));
  EXPECT_TRUE(h.settings->visible());
  // The focus returns to the first settings row, not to the rate row that opened the gate.
  EXPECT_EQ(h.overBtnNr(), -10);
}

TEST_F(HomeRun, AWrongDigitClosesTheGateAndRunsNothing) {
  ViewHome& h = settledHome();
  ParentalGate& pg = openRateGate(h);
  // Takes the smallest digit from 1 up that differs from the first number asked: 1, or 2 when that
  // number is 1.
  int wrong = 1;
  while (wrong == pg.rand1()) ++wrong;
  h.setOverBtnNr(91 + wrong);
  h.keyHandler(kEnter);
  EXPECT_FALSE(pg.visible());
  EXPECT_TRUE(h.settings->visible());
  EXPECT_FALSE(main().so->readBool("rateClick"));
  // Reopened, the gate asks new numbers and expects the first again.
  h.setOverBtnNr(-16);
  h.keyHandler(kEnter);
  EXPECT_EQ(pg.currentRand(), 1);
}

// Counts starts only; a welcome that is stopped and played again counts twice.
int welcomePlays(const runtime::test::LogCapture& capture) {
  int n = 0;
  for (auto& e : capture.ofKind("sound")) {
    if (e.value("op", "") == "play" && e.value("file", "").find("sounds/welcome") != std::string::npos) ++n;
  }
  return n;
}

TEST_F(HomeRun, AReturnFromAStoryKeepsTheShelfAndPlaysNoWelcomeNorFlashes) {
  // Drops what start() logged; the welcome is played later, on the way to 9 s, and is still
  // counted.
  capture.clear();
  ViewHome& h = settledHome();
  EXPECT_EQ(welcomePlays(capture), 1);
  h.setOverBtnNr(4);
  // Lets the shelf finish moving to slot 4 before its position is taken, as it is compared exactly
  // after the return.
  pass(1);
  float y = h.sl->content->y();
  main().content->changeView("book2");
  pass(1);
  main().content->changeView("home", "dontalign");
  pass(6);
  EXPECT_EQ(h.sl->content->y(), y);
  // Still the one welcome from the first showing.
  EXPECT_EQ(welcomePlays(capture), 1);
  EXPECT_EQ(h.lastFocus(1), 0);
  EXPECT_EQ(h.lastFocus(2), 0);
  EXPECT_TRUE(main().audio->isMusicPlaying());
}

TEST_F(HomeRun, HoldingBookOneWithEverythingOffTurnsTheStatisticsOff) {
  ViewHome& h = settledHome();
  for (const char* key : {"isLector", "isMusic", "isSound", "isSub"}) main().so->write(key, false);
  // Only the press is sent. With no "up" after it, the button counts as held while the clock runs.
  BtnEvent down{"down", h.btn5.get(), "book1", {}};
  h.btnHandler(down);
  pass(3.1);
  EXPECT_FALSE(main().so->readBool("isStats", true));
}

TEST_F(HomeRun, TheStatisticsSwitchNeedsAllFourSettingsOffAndNoRelease) {
  ViewHome& h = settledHome();
  // Stored outright, so the reads below find true unless the switch itself turned it off.
  main().so->write("isStats", true);
  for (const char* key : {"isLector", "isSound", "isSub"}) main().so->write(key, false);
  // Three settings off and the music on: a full hold must change nothing.
  main().so->write("isMusic", true);
  h.btnHandler(BtnEvent{"down", h.btn5.get(), "book1", {}});
  pass(3.1);
  EXPECT_TRUE(main().so->readBool("isStats"));

  main().so->write("isMusic", false);
  h.btnHandler(BtnEvent{"down", h.btn5.get(), "book1", {}});
  // Released after 1 s. The 3 s that follow bring the time since the press to 4 s, longer than the
  // 3.1 s hold that works above, so a timer left running would show.
  pass(1);
  h.btnHandler(BtnEvent{"up", h.btn5.get(), "book1", {}});
  pass(3);
  EXPECT_TRUE(main().so->readBool("isStats"));
}

}  // namespace
}  // namespace pb
