// Where the desktop window opens: a first size for the screen, the kept state when it still
// fits the displays, and kept records that cannot be trusted.
#include <gtest/gtest.h>

#include "runtime/desktop/WindowState.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/LogCapture.h"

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
  // Flags may be absent (off), never of another type.
  EXPECT_EQ(WindowState::fromJson(nlohmann::json::parse(R"({"x": 0, "y": 0, "width": 1280, "height": 720})")),
            (WindowState{{0, 0, 1280, 720}, false, false}));
  struct Case {
    const char* text;
    const char* why;
  };
  const Case bad[] = {
      {R"([1, 2])", "not a JSON object"},
      {R"({"x": 0, "y": 0, "width": 1280})", "height is missing"},
      {R"({"x": 0, "y": 0, "width": "1280", "height": 720})", "width is not a whole number"},
      {R"({"x": 0, "y": 0, "width": 100, "height": 720})", "width is out of range"},
      {R"({"x": 0, "y": 0, "width": 1280, "height": 99999999})", "height is out of range"},
      {R"({"x": 18446744073709551615, "y": 0, "width": 1280, "height": 720})", "x is out of range"},
      {R"({"x": 1e9, "y": 0, "width": 1280, "height": 720})", "x is not a whole number"},
      {R"({"x": 0, "y": 0, "width": 1280, "height": 720, "fullscreen": null})",
       "fullscreen is not true or false"},
      {R"({"x": 0, "y": 0, "width": 1280, "height": 720, "fullscreen": 1})",
       "fullscreen is not true or false"},
      {R"({"x": 0, "y": 0, "width": 1280, "height": 720, "fullscreen": "yes"})",
       "fullscreen is not true or false"},
      {R"({"x": 0, "y": 0, "width": 1280, "height": 720, "maximized": [true]})",
       "maximized is not true or false"},
  };
  for (const Case& c : bad) {
    std::string why;
    EXPECT_FALSE(WindowState::fromJson(nlohmann::json::parse(c.text), &why)) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
}

// A record that cannot be used is moved out of the way with its reason, once: the next start
// finds none and opens the first window.
TEST(WindowState, AnUnusableRecordIsMovedAsideByLoad) {
  test::LogCapture capture;
  MemoryRecordStore records(capture.log());
  records.save(WindowState::kRecordName, nlohmann::json::parse(R"({"x": 0, "y": 0, "width": 1280,
                                                                   "height": 720, "fullscreen": null})"));
  EXPECT_FALSE(WindowState::load(records));
  EXPECT_FALSE(records.load(WindowState::kRecordName));
  EXPECT_TRUE(capture.traced("fullscreen is not true or false"));

  const WindowState good{{10, 20, 900, 600}, false, true};
  records.save(WindowState::kRecordName, good.toJson());
  EXPECT_EQ(WindowState::load(records), good);
  EXPECT_TRUE(records.load(WindowState::kRecordName));
}

}  // namespace
}  // namespace pb::runtime
