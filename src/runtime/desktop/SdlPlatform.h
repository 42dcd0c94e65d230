// The platform over SDL: a real window on a desktop or device, or, headless, a hidden window
// on SDL's offscreen driver with an emulated device (screen size, platform code, language,
// safe-area insets, orientation). Both deliver their events through the same pump.
#pragma once

#include <SDL.h>

#include <string>

#include "runtime/host/Platform.h"

namespace pb::runtime {

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const Options& options);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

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

  // Headless: the emulated device is resized (a turn, or a window resize); fires onResize.
  void emulateResize(int width, int height);
  void emulateActivate();
  void emulateDeactivate();
  // Delivers a key as the application would receive it from the system.
  bool deliverKey(int code);

  std::string versionString() const override;
  std::string languageCode() const override;
  int stageWidth() const override { return width_; }
  int stageHeight() const override { return height_; }
  int fullScreenWidth() const override { return width_; }
  int fullScreenHeight() const override { return height_; }
  DeviceOrientation deviceOrientation() const override;
  bool hasTouchScreen() const override { return !windowsRules() && headless_; }
  Insets safeInsets() const override { return insets_; }
  int windowX() const override { return windowX_; }
  int windowY() const override { return windowY_; }
  int windowWidth() const override;
  int windowHeight() const override;
  void setWindowBounds(int x, int y, int width, int height) override;
  int screenResolutionX() const override;
  int screenResolutionY() const override;
  void setKeepAwake(bool on) override;
  void setFrameRate(int framesPerSecond) override { frameRate_ = framesPerSecond; }
  int frameRate() const { return frameRate_; }
  void exit() override { exitRequested_ = true; }
  bool exitRequested() const override { return exitRequested_; }

 private:
  void handle(const SDL_Event& e);
  void handleWindowEvent(const SDL_WindowEvent& e);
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
  int width_;
  int height_;
  int windowX_ = 0;
  int windowY_ = 0;
  int frameRate_ = 60;
  bool exitRequested_ = false;
  bool pointerDown_ = false;
  bool active_ = true;
  SDL_Window* window_ = nullptr;
  std::string error_;
};

}  // namespace pb::runtime
