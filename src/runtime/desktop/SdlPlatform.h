// The platform over SDL: a real window on a desktop or device, or, headless, a hidden window
// on SDL's offscreen driver with an emulated device (screen size, platform code, language,
// safe-area insets, orientation). Both deliver their events through the same pump.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/desktop/WindowState.h"
#include "runtime/host/Platform.h"

namespace pb::runtime {

class EventLog;

class RecordStore;

// How the desktop window presents the application to the window manager and the desktop.
struct WindowLook {
  std::string title;                  // first title, until the application sets its own
  std::string appId;                  // desktop application id (the desktop entry's name)
  std::vector<std::uint8_t> iconPng;  // window icon, a square PNG; empty for none
};

class SdlPlatform : public Platform {
 public:
  // `windowRecords` keeps the window's position, size and full-screen state between runs of a
  // real window (null: nothing is kept).
  explicit SdlPlatform(EventLog& log, const Options& options, RecordStore* windowRecords = nullptr,
                       WindowLook look = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Tells the user of a windowed run why the application cannot start, in a message box (which
  // needs no open window); false when there is no display to show it on.
  static bool showErrorBox(const std::string& title, const std::string& message);

  // Opens the window; false (with the reason in error()) when SDL cannot.
  bool open();
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  bool headless() const { return headless_; }

  // Offered every event first (a native text field that is shown takes its keys); true when
  // it used the event.
  std::function<bool(const SDL_Event&)> eventFilter;

  // Handles every pending SDL event; with a timeout, waits up to that long for the first one.
  void pumpEvents(int waitMilliseconds = 0);

  // Headless: the emulated device is resized (a turn, or a window resize), in pixels; fires
  // onResize.
  void emulateResize(int width, int height);
  // The device reports other safe-area insets (a turn moved a cut-out): emulated headless, the
  // system's in a browser; fires onResize.
  void emulateInsets(const Insets& insets);
  // Pixels per window point on each axis: the window's drawable against its size (a scaled
  // display), or the emulated density headless.
  struct Density {
    float x = 1, y = 1;
  };
  Density pixelDensity() const;
  // A position in window points, as the system reports the mouse and touches and as a script
  // gives them, in pixels of the stage.
  void toPixels(float& x, float& y) const;
  void emulateActivate();
  void emulateDeactivate();
  // Delivers a key as the application would receive it from the system.
  bool deliverKey(int code);

  // Full screen on the window's display (F11, Alt+Enter); headless, the emulated screen takes
  // the screen's resolution and gives the window size back when it leaves.
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  // Writes the window's kept state (real windows only); called when the application ends.
  void saveWindowState();
  // The state that would be kept now: windowed bounds and flags.
  WindowState windowState() const;
  // Whether the application is in the foreground as the platform last reported it.
  bool active() const { return active_; }
  const std::string& title() const { return title_; }
  // Brings the window to the front, restored when minimised (another start asked for it).
  void raiseWindow();
  // The system's handle of the window where another process may use it (Windows); 0 elsewhere.
  std::uintptr_t nativeWindow() const;
  // Handles one event as if SDL had delivered it (the pump and tests).
  void handle(const SDL_Event& e);

  std::string versionString() const override;
  std::string languageCode() const override;
  int stageWidth() const override { return width_; }
  int stageHeight() const override { return height_; }
  int fullScreenWidth() const override { return width_; }
  int fullScreenHeight() const override { return height_; }
  DeviceOrientation deviceOrientation() const override;
  // A headless run emulates a phone or tablet; a real window has one where the system says so
  // (a page on a phone or tablet).
  bool hasTouchScreen() const override;
  // Every real window on a desktop (a browser's page only where its pointer is a mouse), and an
  // emulated Windows window; a headless run otherwise emulates a phone or tablet.
  bool isDesktopWindow() const override;
  Insets safeInsets() const override { return insets_; }
  // Headless with --sound-after-touch, until the first touch or key, as a browser holds sound
  // back; otherwise as the system says.
  bool soundAwaitsGesture() const override;
  // Headless, the ask goes to the event log (kind "gesture"); otherwise to the system.
  void askForGesture() override;
  // The person touched the screen or pressed a key: the first gesture sound waits for.
  void noteGesture() { awaitsGesture_ = false; }
  int windowX() const override { return windowX_; }
  int windowY() const override { return windowY_; }
  int windowWidth() const override;
  int windowHeight() const override;
  void setWindowBounds(int x, int y, int width, int height) override;
  int screenResolutionX() const override;
  int screenResolutionY() const override;
  void setKeepAwake(bool on) override;
  void setTitle(const std::string& title) override;
  // Headless, the shape is only recorded, for the dump.
  void setPointerCursor(PointerCursor cursor) override;
  PointerCursor pointerCursor() const { return cursor_; }
  void setFrameRate(int framesPerSecond) override { frameRate_ = framesPerSecond; }
  int frameRate() const { return frameRate_; }
  void exit() override { exitRequested_ = true; }
  bool exitRequested() const override { return exitRequested_; }

 private:
  EventLog& log_;
  void handleWindowEvent(const SDL_WindowEvent& e);
  // Takes the safe-area insets the system reports, where it does, refitting when they changed.
  void followSystemInsets();
  void handleKey(const SDL_KeyboardEvent& e);
  void handleWheel(const SDL_MouseWheelEvent& e);
  void deliverPointer(PointerPhase phase, int windowX, int windowY);
  bool refuseWithoutDisplay();
  WindowState openingState() const;
  void applyLook();
  void noteWindowedBounds();
  static int mapKey(SDL_Keycode key);
  // Whether the Windows window rules apply: on Windows, or emulating it.
  bool windowsRules() const;
  // How much taller the window is than its client area under those rules; 0 elsewhere.
  int titleBarHeight() const;
  // The real frame around the client area of a window on Windows (0 headless or elsewhere).
  struct Frame {
    int top = 0, left = 0;
  };
  Frame frame() const;

  bool headless_;
  std::string os_;
  std::string lang_;
  Insets insets_;
  double density_;  // headless: the emulated pixels per point
  int width_;
  int height_;
  int windowX_ = 0;
  int windowY_ = 0;
  int frameRate_ = 60;
  bool exitRequested_ = false;
  bool awaitsGesture_ = false;  // headless: the emulated browser still holds sound back
  bool gestureAsked_ = false;
  bool pointerDown_ = false;
  bool active_ = true;
  bool fullscreen_ = false;
  bool sizeGiven_ = false;
  WindowRect windowed_;  // headless: the emulated window before full screen; real: last windowed bounds
  RecordStore* windowRecords_ = nullptr;
  WindowLook look_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  PointerCursor cursor_ = PointerCursor::Arrow;
  SDL_Cursor* handCursor_ = nullptr;  // made at its first use
  std::string error_;
};

}  // namespace pb::runtime
