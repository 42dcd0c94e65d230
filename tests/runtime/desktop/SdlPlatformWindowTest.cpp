// The desktop window as SDL reports it: focus loss against minimising and hiding, the full-screen
// keys, the kept window state, the wheel, and the headless emulation of full screen. The window
// is real but opened on SDL's offscreen driver, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "runtime/core/EventLog.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/storage/MemoryRecordStore.h"

namespace pb::runtime {
namespace {

class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override { SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0); }

  std::unique_ptr<SdlPlatform> open(bool headless = false, const std::string& os = "") {
    Options o;
    o.headless = headless;
    o.os = os;
    if (headless) {
      o.screenWidth = 1280;
      o.screenHeight = 720;
    }
    auto p = std::make_unique<SdlPlatform>(log, o, &records);
    EXPECT_TRUE(p->open()) << p->error();
    p->onActivate = [this] { events.push_back("activate"); };
    p->onDeactivate = [this] { events.push_back("deactivate"); };
    p->onKeyDown = [this](int code) {
      events.push_back("key " + std::to_string(code));
      return false;
    };
    p->onResize = [this] { events.push_back("resize"); };
    return p;
  }
  static SDL_Event windowEvent(SDL_Window* w, Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = which;
    return e;
  }
  static SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  EventLog log;
  MemoryRecordStore records{log};
  std::vector<std::string> events;
};

TEST_F(DesktopWindow, LosingTheFocusKeepsPlayingMinimisingOrHidingDoesNot) {
  auto p = open();
  struct Step {
    Uint8 event;
    bool activeAfter;
  } steps[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, true},  // another window clicked: the story goes on
      {SDL_WINDOWEVENT_FOCUS_GAINED, true},  {SDL_WINDOWEVENT_MINIMIZED, false},
      {SDL_WINDOWEVENT_FOCUS_GAINED, false},  // focus alone does not bring it back
      {SDL_WINDOWEVENT_RESTORED, true},      {SDL_WINDOWEVENT_HIDDEN, false},
      {SDL_WINDOWEVENT_SHOWN, true},         {SDL_WINDOWEVENT_MINIMIZED, false},
      {SDL_WINDOWEVENT_MAXIMIZED, true},
  };
  for (const Step& s : steps) {
    p->handle(windowEvent(p->window(), s.event));
    EXPECT_EQ(p->active(), s.activeAfter) << "after window event " << int(s.event);
  }
  // One notice per change, never a repeated one.
  EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate",
                                              "deactivate", "activate"}));
}

TEST_F(DesktopWindow, F11AndAltEnterToggleFullScreenAndNeverReachTheApplication) {
  auto p = open();
  ASSERT_FALSE(p->fullscreen());
  p->handle(key(SDLK_F11));
  EXPECT_TRUE(p->fullscreen());
  p->handle(key(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(p->fullscreen());
  p->handle(key(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_TRUE(p->fullscreen());
  p->handle(key(SDLK_F11, KMOD_NONE, true));  // a held key toggles once
  EXPECT_TRUE(p->fullscreen());
  p->handle(key(SDLK_RETURN));
  EXPECT_EQ(std::count(events.begin(), events.end(), "key 13"), 1);
  EXPECT_EQ(
      std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("key"); }),
      1);
}

TEST_F(DesktopWindow, SizePositionAndFullScreenComeBackAtTheNextStart) {
  {
    auto p = open();
    SDL_SetWindowPosition(p->window(), 40, 30);
    SDL_SetWindowSize(p->window(), 900, 600);
    p->pumpEvents();
    p->setFullscreen(true);
    p->pumpEvents();
    p->saveWindowState();
  }
  auto record = records.load(WindowState::kRecordName);
  ASSERT_TRUE(record);
  auto kept = WindowState::fromJson(*record);
  ASSERT_TRUE(kept);
  // The windowed bounds are kept, not the full-screen ones.
  EXPECT_EQ(kept->bounds.width, 900);
  EXPECT_EQ(kept->bounds.height, 600);
  EXPECT_TRUE(kept->fullscreen);

  auto again = open();
  EXPECT_TRUE(again->fullscreen());
  again->setFullscreen(false);
  again->pumpEvents();
  int w = 0, h = 0;
  SDL_GetWindowSize(again->window(), &w, &h);
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 600);
  int x = 0, y = 0;
  SDL_GetWindowPosition(again->window(), &x, &y);
  EXPECT_EQ(x, kept->bounds.x);
  EXPECT_EQ(y, kept->bounds.y);
}

TEST_F(DesktopWindow, AHeadlessRunKeepsNoWindowStateAndEmulatesFullScreen) {
  auto p = open(true, "wia");
  p->setFullscreen(true);
  EXPECT_EQ(p->stageWidth(), 1920);
  EXPECT_EQ(p->stageHeight(), 1080);
  p->setFullscreen(false);
  EXPECT_EQ(p->stageWidth(), 1280);
  EXPECT_EQ(p->stageHeight(), 720);
  EXPECT_EQ(std::count(events.begin(), events.end(), "resize"), 2);
  p->saveWindowState();
  EXPECT_FALSE(records.load(WindowState::kRecordName));
}

TEST_F(DesktopWindow, TheWheelReportsNotchesAtThePointer) {
  auto p = open();
  std::vector<std::vector<float>> wheels;
  p->onWheel = [&](float x, float y, float n) { wheels.push_back({x, y, n}); };
  auto wheel = [&](int y, float precise, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = y;
    e.wheel.preciseY = precise;
    e.wheel.mouseX = 100;
    e.wheel.mouseY = 200;
    p->handle(e);
  };
  wheel(-1, -1);                     // a mouse notch towards the user
  wheel(0, 0.25f);                   // a touchpad's fraction away from the user
  wheel(0, 0);                       // a sideways scroll: nothing
  wheel(-1, -1, SDL_TOUCH_MOUSEID);  // a touch screen's emulation: its touches already scroll
  EXPECT_EQ(wheels, (std::vector<std::vector<float>>{{100, 200, -1}, {100, 200, 0.25f}}));
}

// On a scaled display (Wayland at 2, Windows at 150 %) the system reports the mouse and touches
// in window points, while the stage is drawn in pixels: every position reaches the host in
// pixels of the stage, the wheel's as the clicks'.
TEST_F(DesktopWindow, PointerPositionsReachTheHostInPixelsAtEveryDensity) {
  for (float density : {1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE("density " + std::to_string(density));
    Options o;
    o.headless = true;
    o.screenWidth = 640;  // window points
    o.screenHeight = 360;
    o.pixelDensity = density;
    SdlPlatform p(log, o, &records);
    ASSERT_TRUE(p.open()) << p.error();
    EXPECT_EQ(p.stageWidth(), static_cast<int>(640 * density));
    EXPECT_EQ(p.stageHeight(), static_cast<int>(360 * density));
    std::vector<std::vector<float>> got;
    p.onPointer = [&](PointerPhase phase, float x, float y) { got.push_back({float(phase), x, y}); };
    p.onWheel = [&](float x, float y, float) { got.push_back({-1, x, y}); };
    auto button = [&](Uint32 type, int x, int y) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      p.handle(e);
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 310;
    motion.motion.y = 170;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.mouseX = 600;
    wheel.wheel.mouseY = 20;
    p.handle(motion);  // hovering
    button(SDL_MOUSEBUTTONDOWN, 300, 160);
    p.handle(motion);
    button(SDL_MOUSEBUTTONUP, 310, 170);
    p.handle(wheel);
    const float d = density;
    const float hover = float(PointerPhase::Hover), down = float(PointerPhase::Down),
                move = float(PointerPhase::Move), up = float(PointerPhase::Up);
    EXPECT_EQ(got, (std::vector<std::vector<float>>{{hover, 310 * d, 170 * d},
                                                    {down, 300 * d, 160 * d},
                                                    {move, 310 * d, 170 * d},
                                                    {up, 310 * d, 170 * d},
                                                    {-1, 600 * d, 20 * d}}));
  }
}

}  // namespace
}  // namespace pb::runtime
