// The download code of a desktop's landscape shelf, in a headless run of the whole application on
// the usual desktop shapes and in a left-to-right and a right-to-left language: a small card that
// leaves every cover free and stays well under a cover's size, so the books keep the eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "app/support/AppRun.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"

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
