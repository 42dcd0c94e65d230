// The download code of a desktop's landscape shelf, in a headless run of the whole application on
// the usual desktop shapes and in a left-to-right and a right-to-left language: a small card that
// leaves every cover free and stays well under a cover's size, so the books keep the eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "app/support/AppRun.h"
#include "app/ui/Btn.h"
#include "app/ui/ScrollList.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/About.h"
#include "app/views/home/ParentalGate.h"
#include "app/views/home/RecordBookPanel.h"
#include "app/views/home/Settings.h"

namespace pb {
namespace {

struct DesktopShape {
  int width, height;
  const char* lang;
};

class DownloadCode : public test::AppRun, public ::testing::WithParamInterface<DesktopShape> {
 protected:
  void SetUp() override {
    options.os = "wia";
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    options.lang = GetParam().lang;
    start();
    until(9);
  }
  ViewHome* home() { return dynamic_cast<ViewHome*>(app->main()->content->view("home")); }
};

double area(const engine::Rect& r) {
  return r.width * r.height;
}

double overlap(const engine::Rect& a, const engine::Rect& b) {
  double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
  double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
  return w > 0 && h > 0 ? w * h : 0;
}

TEST_P(DownloadCode, IsASmallCardClearOfEveryCover) {
  ViewHome* h = home();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->iQR && h->tQR) << "a landscape desktop shelf shows the download code";
  const auto* stage = h->stage();
  const engine::Rect code = h->iQR->getBounds(stage), caption = h->tQR->getBounds(stage);
  ASSERT_FALSE(h->btns_array.empty());
  for (const auto& cover : h->btns_array) {
    const engine::Rect c = cover->getBounds(stage);
    EXPECT_LT(area(code), area(c) / 4) << cover->name() << ": the code competes with the cover in size";
    EXPECT_EQ(overlap(code, c), 0) << "the code lies over " << cover->name();
    EXPECT_EQ(overlap(caption, c), 0) << "the caption lies over " << cover->name();
  }
}

// What the stage draws, in drawing order: the visible leaves with some opacity on their way.
void drawn(const engine::DisplayObject& object, std::vector<const engine::DisplayObject*>& out) {
  if (!object.visible() || object.alpha() <= 0) return;
  auto* container = dynamic_cast<const engine::DisplayObjectContainer*>(&object);
  if (!container || container->numChildren() == 0) {
    out.push_back(&object);
    return;
  }
  for (const auto& child : container->children()) drawn(*child, out);
}

bool within(const engine::DisplayObject* object, const engine::DisplayObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

// Each panel over the shelf, the recording screens included: nothing of the shelf is drawn after
// the panel's first piece, and the download code, which would read as lying on the panel's veil,
// is not drawn at all until the panel closes.
TEST_P(DownloadCode, OpenPanelsCoverTheCodeAndEveryShelfObject) {
  ViewHome* h = home();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->iQR && h->tQR);
  struct Opening {
    const char* name;
    std::function<void()> open, close;
    const engine::DisplayObject* panel;
  };
  const std::vector<Opening> openings = {
      {"settings", [&] { h->settings->show(); }, [&] { h->settings->hide(); }, h->settings.get()},
      {"about", [&] { h->about->show(); }, [&] { h->about->hide(); }, h->about.get()},
      {"gate", [&] { h->pg->show([] {}); }, [&] { h->pg->hide(); }, h->pg.get()},
      {"record a book",
       [&] {
         h->settings->show();
         h->settings->recordBook();
       },
       [&] { h->settings->hide(); }, h->settings->recordPanel.get()},
  };
  const engine::DisplayObject& shelf = *h->sl->content;
  for (const auto& o : openings) {
    SCOPED_TRACE(o.name);
    o.open();
    pass(0.1);
    std::vector<const engine::DisplayObject*> leaves;
    drawn(*h->stage(), leaves);
    auto first = std::find_if(leaves.begin(), leaves.end(), [&](auto* l) { return within(l, *o.panel); });
    ASSERT_NE(first, leaves.end()) << "the panel draws nothing";
    for (auto it = first; it != leaves.end(); ++it)
      EXPECT_FALSE(within(*it, shelf)) << (*it)->name() << " of the shelf is drawn over the panel";
    for (auto* leaf : leaves) {
      EXPECT_FALSE(within(leaf, *h->iQR)) << "the download code shows through the panel";
      EXPECT_FALSE(within(leaf, *h->tQR)) << "the code's caption shows through the panel";
    }
    o.close();
    pass(0.1);
    EXPECT_TRUE(h->iQR->visible() && h->tQR->visible()) << "the code is back once the panel closed";
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, DownloadCode,
                         ::testing::Values(DesktopShape{1280, 720, "en"}, DesktopShape{1280, 720, "ar"},
                                           DesktopShape{1920, 1080, "en"}, DesktopShape{1920, 1080, "ar"},
                                           DesktopShape{1366, 768, "en"}, DesktopShape{1366, 768, "ar"}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_" +
                                  p.param.lang;
                         });

}  // namespace
}  // namespace pb
