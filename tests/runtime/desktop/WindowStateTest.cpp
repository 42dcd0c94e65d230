// Where the desktop window opens: a first size for the screen, the kept state when it still
// fits the displays, and kept records that cannot be trusted.
#include <gtest/gtest.h>

#include "runtime/desktop/WindowState.h"

namespace pb::runtime {
namespace {

TEST(WindowState, FirstWindowIsLandscapeAndFitsTheScreen) {
  struct Case {
    WindowRect usable;
    WindowRect want;
  } cases[] = {
      {{0, 0, 1920, 1040}, {221, 104, 1478, 832}},       // a task bar below: bounded by the height
      {{0, 0, 1280, 800}, {128, 112, 1024, 576}},        // wide enough: four fifths of the width
      {{0, 27, 1080, 1893}, {108, 730, 864, 486}},       // a portrait screen still gets 16:9
      {{1920, 0, 2560, 1440}, {2176, 144, 2048, 1152}},  // on a second display
      {{0, 0, 500, 300}, {10, 0, 480, 300}},             // tiny: the minimum width, the screen's height
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowState::firstWindow(c.usable), c.want) << c.usable.width << "x" << c.usable.height;
  }
}

TEST(WindowState, KeptStateComesBackWhereItStillFits) {
  const std::vector<WindowRect> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  WindowState kept{{2000, 100, 1000, 700}, true, false};
  // On the second display, full screen: as it was.
  EXPECT_EQ(WindowState::place(kept, two), kept);
  // The second display is gone: the first window on the primary, still full screen.
  WindowState alone = WindowState::place(kept, {two[0]});
  EXPECT_EQ(alone.bounds, WindowState::firstWindow(two[0]));
  EXPECT_TRUE(alone.fullscreen);
  // Larger than the screen now (a lower resolution): shrunk and moved onto it.
  WindowState big{{100, 50, 2400, 1300}, false, true};
  WindowState fitted = WindowState::place(big, {{0, 0, 2560, 1400}});
  EXPECT_EQ(fitted.bounds, (WindowRect{100, 50, 2400, 1300}));
  fitted = WindowState::place(big, {{0, 0, 1920, 1040}});
  EXPECT_EQ(fitted.bounds, (WindowRect{0, 0, 1920, 1040}));
  EXPECT_TRUE(fitted.maximized);
  // Partly past the right edge but mostly on screen: pulled fully onto it.
  WindowState edge{{1200, 300, 1000, 600}, false, false};
  EXPECT_EQ(WindowState::place(edge, {two[0]}).bounds, (WindowRect{920, 300, 1000, 600}));
  // Nothing kept: the first window.
  EXPECT_EQ(WindowState::place(std::nullopt, two).bounds, WindowState::firstWindow(two[0]));
}

TEST(WindowState, RecordsRoundTripAndDamagedOnesAreIgnored) {
  WindowState s{{-20, 40, 1280, 720}, true, false};
  EXPECT_EQ(WindowState::fromJson(s.toJson()), s);
  const char* bad[] = {
      R"([1, 2])",
      R"({"x": 0, "y": 0, "width": 1280})",
      R"({"x": 0, "y": 0, "width": "1280", "height": 720})",
      R"({"x": 0, "y": 0, "width": 100, "height": 720})",
      R"({"x": 0, "y": 0, "width": 1280, "height": 99999999})",
      R"({"x": 1e9, "y": 0, "width": 1280, "height": 720})",
  };
  for (const char* text : bad) EXPECT_FALSE(WindowState::fromJson(nlohmann::json::parse(text))) << text;
}

}  // namespace
}  // namespace pb::runtime
