// Turns and resizes at each moment of a run, compared with a fresh start at the new size: the
// stage, the renderer's mapping and every named control and label must stand where the fresh
// start puts them, a turned paused story shows at once, and the frame after a turn holds no
// pixels of the old size. Also the mends around views and languages: a view change forgets a
// first back press, and a change of language lays the home screen out as a start in it would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/MK.h"
#include "app/Main.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "app/support/AppRunner.h"
#include "app/ui/Btn.h"
#include "app/ui/ScrollList.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/About.h"
#include "app/views/home/ParentalGate.h"
#include "app/views/home/Settings.h"
#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextField.h"
#include "engine/touch/Event.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

// The application started headless on the real content at a given screen and language.
using AppRun = test::AppRunner;

// Where the user sees each control and label: global bounds by a path of names (an index tells
// apart siblings of one name), for everything shown, opaque enough to see.
using Dump = std::map<std::string, engine::Rect>;

void collect(engine::DisplayObject& o, const std::string& path, float alpha, Dump& out) {
  if (!o.visible()) return;
  alpha *= o.alpha();
  if (alpha < 0.02f) return;
  bool text = dynamic_cast<engine::TextField*>(&o) != nullptr;
  // The root's own listener (the touch tracker) spans whatever is drawn: no place of its own.
  if ((text || o.hasEventListener(engine::EventType::Touch)) && !path.empty()) {
    std::string key = path;
    for (int n = 2; out.count(key); ++n) key = path + "#" + std::to_string(n);
    out[key] = o.getBounds(nullptr);
  }
  auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&o);
  if (!c) return;
  for (const auto& child : c->children()) {
    collect(*child, child->name().empty() ? path : path + "/" + child->name(), alpha, out);
  }
}

Dump dump(AppRun& r) {
  Dump d;
  collect(r.host->stage(), "", 1, d);
  return d;
}

// Differences beyond one unit, one line each; empty when the two agree.
std::string differences(const Dump& turned, const Dump& fresh) {
  std::ostringstream out;
  auto far = [](const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.x - b.x) > 1 || std::fabs(a.y - b.y) > 1 || std::fabs(a.width - b.width) > 1 ||
           std::fabs(a.height - b.height) > 1;
  };
  for (const auto& [k, a] : turned) {
    auto it = fresh.find(k);
    if (it == fresh.end()) {
      out << "only after the turn: " << k << "\n";
    } else if (far(a, it->second)) {
      out << k << ": " << a.x << "," << a.y << " " << a.width << "x" << a.height << " vs " << it->second.x
          << "," << it->second.y << " " << it->second.width << "x" << it->second.height << "\n";
    }
  }
  for (const auto& [k, b] : fresh) {
    if (!turned.count(k)) out << "only in the fresh start: " << k << "\n";
  }
  return out.str();
}

// The moments of a run at which the screen turns, each reached the same way in both runs.
struct Moment {
  const char* name;
  std::function<void(AppRun&)> reach;  // from a settled home screen
};

// Started, past the intro (the first start's book flashes end at 14.5 s) and the first focus moves, the shelf
// at rest at its top: the same state in a run that turns and in a fresh start.
void settle(AppRun& r) {
  r.until(16);
  ViewHome& h = r.home();
  h.setOverBtnNr(1);  // a portrait start has moved the focus on by itself
  r.main().juggler().removeTweens(std::weak_ptr<void>(std::shared_ptr<engine::DisplayObject>(h.sl->content)));
  h.sl->content->setY(static_cast<float>(h.sl->upperBound()));
}
void openStory(AppRun& r) {
  r.app->changeView("book1", "");
  r.pass(6);
}

const Moment kMoments[] = {
    {"home", [](AppRun&) {}},
    {"settings", [](AppRun& r) { r.home().settings->show(); }},
    {"about", [](AppRun& r) { r.home().about->show(); }},
    {"gate",
     [](AppRun& r) {
       r.home().settings->show();
       r.home().pg->show([] {});
     }},
    {"picker",
     [](AppRun& r) {
       r.home().showLngs();
       r.pass(1.5);
     }},
    {"story title", openStory},
    // Later moments of the first story: its lines, the fades between scenes.
    {"story later",
     [](AppRun& r) {
       openStory(r);
       r.pass(14);
     }},
    {"pause",
     [](AppRun& r) {
       openStory(r);
       r.main().onKeyDown(runtime::keys::kEnter);
     }},
};

struct Turn {
  int fromW, fromH, toW, toH;
};
const Turn kTurns[] = {{2400, 1080, 2048, 1536}, {2400, 1080, 1080, 2400}, {1080, 2400, 2520, 1080}};

TEST(Turn, AtEachMomentTheLayoutIsTheFreshStartsAtTheNewSize) {
  for (const Moment& m : kMoments) {
    for (const Turn& t : kTurns) {
      SCOPED_TRACE(std::string(m.name) + " " + std::to_string(t.fromW) + "x" + std::to_string(t.fromH) +
                   " to " + std::to_string(t.toW) + "x" + std::to_string(t.toH));
      AppRun turned(t.fromW, t.fromH);
      ASSERT_TRUE(turned.ok);
      settle(turned);
      m.reach(turned);
      turned.resize(t.toW, t.toH);
      turned.pass(2);  // past the debounce and the fade

      AppRun fresh(t.toW, t.toH);
      ASSERT_TRUE(fresh.ok);
      settle(fresh);
      m.reach(fresh);
      fresh.pass(2);

      EXPECT_EQ(turned.main().sWidth(), fresh.main().sWidth());
      EXPECT_EQ(turned.main().sHeight(), fresh.main().sHeight());
      EXPECT_EQ(turned.host->stage().stageWidth(), fresh.host->stage().stageWidth());
      EXPECT_EQ(turned.host->stage().stageHeight(), fresh.host->stage().stageHeight());
      engine::Rect a = turned.host->services().renderer->viewport();
      engine::Rect b = fresh.host->services().renderer->viewport();
      EXPECT_NEAR(a.x, b.x, 0.5);
      EXPECT_NEAR(a.y, b.y, 0.5);
      EXPECT_NEAR(a.width, b.width, 0.5);
      EXPECT_NEAR(a.height, b.height, 0.5);
      EXPECT_EQ(turned.main().content->scaleX(), 1);
      EXPECT_EQ(turned.main().content->scaleY(), 1);
      EXPECT_EQ(differences(dump(turned), dump(fresh)), "");
    }
  }
}

TEST(Turn, DuringTheLoadingRingTheStartGoesOnAtTheNewSize) {
  AppRun turned(1080, 2400);
  ASSERT_TRUE(turned.ok);
  turned.until(1.5);
  ASSERT_FALSE(turned.main().content->isInit()) << "still loading";
  turned.resize(2400, 1080);
  settle(turned);
  AppRun fresh(2400, 1080);
  ASSERT_TRUE(fresh.ok);
  settle(fresh);
  EXPECT_EQ(turned.main().sWidth(), 2376u);
  EXPECT_EQ(differences(dump(turned), dump(fresh)), "");
}

TEST(Turn, APausedStoryShowsAtOnceDimmedAndStaysPaused) {
  AppRun r(2400, 1080);
  ASSERT_TRUE(r.ok);
  settle(r);
  openStory(r);
  r.main().onKeyDown(runtime::keys::kEnter);
  ASSERT_TRUE(r.main().isPaused());
  r.resize(1080, 2400);
  r.pass(1.2);  // the debounce, not the fade, which stands still while paused
  EXPECT_TRUE(r.main().isPaused());
  EXPECT_TRUE(r.main().content->visible());
  EXPECT_FLOAT_EQ(r.main().content->alpha(), 1);
  EXPECT_EQ(r.main().sHeight(), 2376u);
}

// The largest mean difference of colour (0 to 255) over the tiles of an 8 x 8 grid: a band
// left from an earlier size differs in whole tiles, while the drifting lights and the heroes
// that come and go change only part of one.
double worstTileDifference(const engine::Bitmap& a, const engine::Bitmap& b) {
  double worst = 0;
  for (int ty = 0; ty < 8; ++ty) {
    for (int tx = 0; tx < 8; ++tx) {
      double sum = 0;
      int n = 0;
      for (int y = ty * a.height / 8; y < (ty + 1) * a.height / 8; y += 2) {
        for (int x = tx * a.width / 8; x < (tx + 1) * a.width / 8; x += 2) {
          std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
          for (int c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
          n += 3;
        }
      }
      worst = std::max(worst, n ? sum / n : 0);
    }
  }
  return worst;
}

TEST(Turn, TheFrameAfterATurnHoldsNothingOfTheOldSize) {
  for (const Turn& t : kTurns) {
    SCOPED_TRACE(std::to_string(t.toW) + "x" + std::to_string(t.toH));
    AppRun turned(t.fromW, t.fromH);
    ASSERT_TRUE(turned.ok);
    settle(turned);
    turned.resize(t.toW, t.toH);
    turned.pass(2);
    AppRun fresh(t.toW, t.toH);
    ASSERT_TRUE(fresh.ok);
    settle(fresh);
    fresh.pass(2);
    // Outside the viewport the frame shows the letterbox colour, nothing of an earlier frame.
    auto frame = [](AppRun& r) {
      // The heroes come and go at random moments: out of the picture in both runs.
      ViewHome& h = r.home();
      for (auto* hero :
           {&h.heroes().h1e1, &h.heroes().h1e2, &h.heroes().h2e1, &h.heroes().h2e2, &h.heroes().h3e1,
            &h.heroes().h4e1, &h.heroes().h4e2, &h.heroes().h5e1, &h.heroes().h5e2, &h.heroes().h6e1}) {
        r.main().juggler().removeTweens(std::weak_ptr<void>(std::shared_ptr<engine::DisplayObject>(*hero)));
        (*hero)->setAlpha(0);
      }
      r.host->services().renderer->setLetterboxColor(0xFF00FF);
      r.host->services().renderer->drawStage(r.host->stage(), true);
      return r.host->services().renderer->captureFrame();
    };
    auto a = frame(turned), b = frame(fresh);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, t.toW);
    ASSERT_EQ(a->height, t.toH);
    ASSERT_EQ(b->width, t.toW);
    if (const char* keep = std::getenv("PB_TURN_FRAMES")) {
      engine::ImageCodec::writePng(*a, std::string(keep) + "/turned-" + std::to_string(t.toW) + ".png");
      engine::ImageCodec::writePng(*b, std::string(keep) + "/fresh-" + std::to_string(t.toW) + ".png");
    }
    engine::Rect vp = turned.host->services().renderer->viewport();
    int outside = 0, magenta = 0;
    for (int y = 0; y < a->height; y += 3) {
      for (int x = 0; x < a->width; x += 3) {
        if (x >= vp.x - 1 && x < vp.x + vp.width + 1 && y >= vp.y - 1 && y < vp.y + vp.height + 1) continue;
        std::size_t i = (static_cast<std::size_t>(y) * a->width + x) * 4;
        ++outside;
        magenta += a->rgba[i] == 255 && a->rgba[i + 1] == 0 && a->rgba[i + 2] == 255;
      }
    }
    EXPECT_EQ(magenta, outside);
    EXPECT_LT(worstTileDifference(*a, *b), 40);
  }
}

TEST(ViewChange, ForgetsAFirstBackPressSoBackInAStoryPauses) {
  AppRun r(2400, 1080);
  ASSERT_TRUE(r.ok);
  settle(r);
  r.main().onKeyDown(runtime::keys::kBack);  // the toast: once more quits
  ASSERT_TRUE(r.main().readyToQuit());
  r.app->changeView("book1", "");
  EXPECT_FALSE(r.main().readyToQuit());
  r.pass(6);
  r.main().onKeyDown(runtime::keys::kBack);
  EXPECT_FALSE(r.host->platform().exitRequested());
  EXPECT_TRUE(r.main().isPaused());
}

TEST(LanguageChange, LaysTheHomeScreenOutAsAStartInThatLanguage) {
  for (const char* shape : {"landscape", "portrait"}) {
    SCOPED_TRACE(shape);
    bool landscape = std::string(shape) == "landscape";
    int w = landscape ? 2400 : 1080, h = landscape ? 1080 : 2400;
    AppRun changed(w, h, "en");
    ASSERT_TRUE(changed.ok);
    settle(changed);
    changed.home().chooseLanguage(8);
    changed.pass(1);
    changed.home().settings->show();
    changed.pass(0.5);

    AppRun fresh(w, h, "ar");
    ASSERT_TRUE(fresh.ok);
    settle(fresh);
    fresh.home().settings->show();
    fresh.pass(0.5);
    EXPECT_EQ(changed.main().lng(), 8u);
    EXPECT_EQ(differences(dump(changed), dump(fresh)), "");
  }
}

TEST(AppName, FollowsTheLanguagePartOfTheLocaleWhateverItsCaseOrRegion) {
  const std::pair<const char*, const char*> cases[] = {
      {"pl", "Bajki dla dzieci"},     {"pl-PL", "Bajki dla dzieci"}, {"PL", "Bajki dla dzieci"},
      {"pt_BR", "Livros ilustrados"}, {"de-AT", "Bilderbücher"},     {"De_ch", "Bilderbücher"},
      {"ar-EG", "قصص مصورة"},         {"xx-YY", "Picture Books"},    {"", "Picture Books"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(Main::appNameFor(code), name) << code;
}

TEST(AboutPanel, WithoutAnAddressHasNoEmailButtonToFocusOrPress) {
  AppRun r(2400, 1080);
  ASSERT_TRUE(r.ok);
  settle(r);
  ViewHome& h = r.home();
  h.setOverBtnNr(8);
  h.keyHandler(runtime::keys::kEnter);
  ASSERT_TRUE(h.about->visible());
  EXPECT_FALSE(h.about->btnEmail->visible());
  EXPECT_EQ(h.overBtnNr(), 80);
  h.keyHandler(runtime::keys::kDown);
  EXPECT_EQ(h.overBtnNr(), 80) << "the focus has nowhere to go below the back button";
  h.keyHandler(runtime::keys::kEnter);
  EXPECT_FALSE(h.about->visible()) << "Enter on the back button closes the panel";
  EXPECT_FALSE(h.pg->visible());
}

}  // namespace
}  // namespace pb
