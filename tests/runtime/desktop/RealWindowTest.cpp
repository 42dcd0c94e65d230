// A real desktop window under the Windows window rules: the turn of the layout rules (the new
// width is the old height minus the 23-pixel title bar, the new height the old width plus it)
// swaps the client area exactly, and a window placed at a corner keeps its title bar on the
// screen. Needs a display (Windows, or X11 on Linux); skipped without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/EventLog.h"
#include "runtime/desktop/SdlPlatform.h"

namespace pb::runtime {
namespace {

bool haveDisplay() {
  if (std::string(SDL_GetPlatform()) == "Windows") return true;
  return std::getenv("DISPLAY") != nullptr;
}

// Waits until the window system has applied a size.
bool waitForClient(SdlPlatform& p, int width, int height) {
  for (int i = 0; i < 200; ++i) {
    p.pumpEvents(10);
    int w = 0, h = 0;
    SDL_GetWindowSize(p.window(), &w, &h);
    if (w == width && h == height && p.stageWidth() == width && p.stageHeight() == height) return true;
  }
  return false;
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    // The test programs are started with the offscreen driver; a real window needs the
    // system's own one.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                            std::string(SDL_GetPlatform()) == "Windows" ? "windows" : "x11",
                            SDL_HINT_OVERRIDE);
    options_.os = "wia";
    options_.screenWidth = 600;
    options_.screenHeight = 977;  // a 600 x 1000 window
    platform_ = std::make_unique<SdlPlatform>(log_, options_);
    if (!platform_->open()) GTEST_SKIP() << platform_->error();
    // The process holds the video system once opened, with the driver of its first test.
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen")
      GTEST_SKIP() << "video held by the offscreen driver";
  }
  void TearDown() override {
    platform_.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  EventLog log_;
  Options options_;
  std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(RealWindow, TheTurnSwapsTheClientAreaExactlyBothWays) {
  SdlPlatform& p = *platform_;
  ASSERT_TRUE(waitForClient(p, 600, 977));
  EXPECT_EQ(p.windowWidth(), 600);
  EXPECT_EQ(p.windowHeight(), 1000);
  struct Turn {
    int clientWidth, clientHeight;
  } turns[] = {{977, 600}, {600, 977}, {977, 600}};
  for (const Turn& t : turns) {
    int w = p.windowWidth(), h = p.windowHeight();
    p.setWindowBounds(p.windowX(), p.windowY(), h - 23, w + 23);
    EXPECT_TRUE(waitForClient(p, t.clientWidth, t.clientHeight))
        << "client " << p.stageWidth() << " x " << p.stageHeight() << ", wanted " << t.clientWidth << " x "
        << t.clientHeight;
    EXPECT_EQ(p.windowHeight(), t.clientHeight + 23);
  }
}

TEST_F(RealWindow, AWindowPlacedAtTheScreenCornerKeepsItsTitleBarOnTheScreen) {
  SdlPlatform& p = *platform_;
  ASSERT_TRUE(waitForClient(p, 600, 977));
  p.setWindowBounds(0, 0, p.windowWidth(), p.windowHeight());
  int top = 0, left = 0;
  bool framed = SDL_GetWindowBordersSize(p.window(), &top, &left, nullptr, nullptr) == 0;
  int clientX = -1, clientY = -1;
  for (int i = 0; i < 100 && (clientX < left || clientY < top); ++i) {
    p.pumpEvents(10);
    SDL_GetWindowPosition(p.window(), &clientX, &clientY);
  }
  // The client area sits below the title bar, so the frame's corner is the screen's.
  EXPECT_EQ(clientX, framed ? left : 0);
  EXPECT_EQ(clientY, framed ? top : 0);
  EXPECT_EQ(p.windowX(), 0);
  EXPECT_EQ(p.windowY(), 0);
}

}  // namespace
}  // namespace pb::runtime
