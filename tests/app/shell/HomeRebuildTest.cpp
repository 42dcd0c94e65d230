// What a rebuild of the home screen (a turn, a window resize, a change of language) keeps: the
// intro scroll of a start and the first start's highlights go on as a fresh start's would, the focus code and
// the shelf's place survive a rebuild made while a story hid the screen, and a focus stored without marks is
// not drawn by the rebuild.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/SO.h"
#include "app/support/AppRunner.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnEvent.h"
#include "app/ui/ScrollList.h"
#include "app/views/home/Settings.h"
#include "engine/anim/Juggler.h"
#include "runtime/host/KeyCodes.h"

namespace pb {
namespace {

using test::AppRunner;
namespace keys = runtime::keys;

// Clock time at which the start's intro scroll began (the frame that set the shelf's list up);
// negative when it never did.
double introStart(AppRunner& r) {
  auto listSetUp = [&] {
    auto* content = r.main().content.get();
    return content && content->isInit() && r.home().sl && r.home().sl->isInit();
  };
  return r.runUntil(listSetUp, 20) ? r.now() : -1;
}

bool shelfScrolls(AppRunner& r) {
  return r.main().juggler().containsTweens(std::weak_ptr<void>(r.home().sl->content));
}

double shelfY(AppRunner& r) {
  return r.home().sl->content->y();
}

// Where the shelf stands between its top (0) and its far end (1).
double shelfFraction(AppRunner& r) {
  ScrollList& sl = *r.home().sl;
  double range = sl.upperBound() - sl.lowerBound();
  return range > 0 ? (sl.upperBound() - sl.content->y()) / range : 0;
}

struct Shape {
  int w, h;
};

TEST(HomeRebuild, ATurnDuringTheIntroScrollGoesOnAsAFreshStartAtTheNewSize) {
  struct Turn {
    Shape from, to;
  };
  const Turn turns[] = {{{2400, 1080}, {1080, 2400}}, {{1080, 2400}, {2400, 1080}}};
  // Seconds into the intro scroll at which the screen turns; the refit follows 1 s later.
  for (double at : {0.5, 3.0, 6.5}) {
    for (const Turn& t : turns) {
      SCOPED_TRACE(std::to_string(t.from.w) + "x" + std::to_string(t.from.h) + " turned " +
                   std::to_string(at) + " s into the intro");
      AppRunner turned(t.from.w, t.from.h);
      AppRunner fresh(t.to.w, t.to.h);
      ASSERT_TRUE(turned.ok && fresh.ok);
      double turnedStart = introStart(turned), freshStart = introStart(fresh);
      ASSERT_GE(turnedStart, 0);
      ASSERT_GE(freshStart, 0);
      turned.until(turnedStart + at);
      turned.resize(t.to.w, t.to.h);
      // After the refit, while the intro still scrolls, and after it ended.
      for (double moment : {at + 1.3, 9.0}) {
        SCOPED_TRACE("at " + std::to_string(moment) + " s");
        turned.until(turnedStart + moment);
        fresh.until(freshStart + moment);
        ASSERT_EQ(turned.main().sWidth(), fresh.main().sWidth());
        // The two clocks meet the moment within a frame, when the shelf moves about 20 units.
        EXPECT_NEAR(shelfY(turned), shelfY(fresh), 25);
        EXPECT_EQ(shelfScrolls(turned), shelfScrolls(fresh));
        // The first start's highlights follow the scroll from the bottom book to the top one.
        for (std::size_t i = 0; i < 7; ++i) {
          EXPECT_NEAR(turned.home().btns_array[i]->alpha(), fresh.home().btns_array[i]->alpha(), 0.1)
              << "slot " << i + 1;
        }
      }
      EXPECT_FLOAT_EQ(shelfY(turned), static_cast<float>(turned.home().sl->upperBound()));
    }
  }
}

// Past the intro, the first focus moves and the flashes of a first start: a settled shelf.
void settleAt(AppRunner& r) {
  r.until(16);
}

TEST(HomeRebuild, UnderAStoryKeepsTheFocusAndTheShelfForTheReturn) {
  struct Case {
    const char* name;
    Shape start;
    std::function<void(AppRunner&)> change;
  };
  const Case cases[] = {
      {"portrait turned", {1080, 2400}, [](AppRunner& r) { r.resize(2400, 1080); }},
      {"landscape turned", {2400, 1080}, [](AppRunner& r) { r.resize(1080, 2400); }},
      {"portrait window made shorter", {1080, 2400}, [](AppRunner& r) { r.resize(1080, 1920); }},
      {"language of the device changed", {1080, 2400}, [](AppRunner& r) { r.main().so->write("appLng", 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppRunner r(c.start.w, c.start.h);
    ASSERT_TRUE(r.ok);
    settleAt(r);
    for (int i = 0; i < 4; ++i) {
      r.main().onKeyDown(keys::kDown);
      r.pass(0.5);
    }
    ASSERT_EQ(r.home().overBtnNr(), 5);
    r.pass(1);  // the focus scroll has come to rest
    double fraction = shelfFraction(r);
    ASSERT_GT(fraction, 0.3) << "the fifth book lies well down the shelf";
    r.main().onKeyDown(keys::kEnter);
    ASSERT_EQ(r.activeView(), "book1");
    r.pass(8);
    c.change(r);
    r.pass(2);
    ASSERT_EQ(r.activeView(), "book1");
    // Back pauses with Home chosen, Left keeps it, Enter leaves the story.
    r.main().onKeyDown(keys::kBack);
    r.main().onKeyDown(keys::kLeft);
    r.main().onKeyDown(keys::kEnter);
    ASSERT_EQ(r.activeView(), "home");
    r.pass(3);
    EXPECT_FALSE(r.home().builtForOther());
    EXPECT_EQ(r.home().overBtnNr(), 5);
    EXPECT_NEAR(shelfFraction(r), fraction, 0.01);
    // A return from a story lights no book by itself.
    EXPECT_EQ(r.home().lastFocus(1), 0);
    for (const auto& b : r.home().btns_array) EXPECT_EQ(b->alpha(), 0);
    r.main().onKeyDown(keys::kEnter);
    EXPECT_EQ(r.activeView(), "book1");
  }
}

// Opened by a tap, the settings panel holds the focus code of its back button without a mark;
// opened by Enter on the gear, the back button is lit. A turn keeps either.
TEST(HomeRebuild, ATurnKeepsTheSettingsBackButtonAsTheOpeningLeftIt) {
  enum class Opening { Tap, Key };
  struct Case {
    Opening opening;
    float alpha;
    bool glow;
  };
  const Case cases[] = {{Opening::Tap, 0.5f, false}, {Opening::Key, 1.f, true}};
  auto open = [](AppRunner& r, Opening how) {
    ViewHome& h = r.home();
    if (how == Opening::Tap) {
      BtnEvent up;
      up.type = Btn::TOUCH_UP;
      up.target = h.btnSettings.get();
      up.targetName = "btnSettings";
      h.btnHandler(up);
    } else {
      h.setOverBtnNr(-1);
      r.main().onKeyDown(keys::kEnter);
    }
  };
  for (const Case& c : cases) {
    for (Shape to : {Shape{1080, 2400}, Shape{2048, 1536}}) {
      SCOPED_TRACE((c.opening == Opening::Tap ? "tap, " : "key, ") + std::to_string(to.w));
      AppRunner turned(2400, 1080);
      ASSERT_TRUE(turned.ok);
      settleAt(turned);
      open(turned, c.opening);
      turned.pass(0.1);
      turned.resize(to.w, to.h);
      turned.pass(2);

      AppRunner fresh(to.w, to.h);
      ASSERT_TRUE(fresh.ok);
      settleAt(fresh);
      open(fresh, c.opening);
      fresh.pass(2);

      for (AppRunner* r : {&turned, &fresh}) {
        Settings& s = *r->home().settings;
        ASSERT_TRUE(s.visible());
        EXPECT_EQ(r->home().overBtnNr(), -10);
        EXPECT_FLOAT_EQ(s.btnBack->alpha(), c.alpha);
        EXPECT_EQ(s.btnBack->filter() != nullptr, c.glow);
      }
    }
  }
}

}  // namespace
}  // namespace pb
