// The application runtime as the application sees it: lifecycle and key events, the stage or
// window and its size, the platform's version string and language, exit and keep-awake.
// The desktop implementation is a real SDL window; the headless one emulates a device.
#pragma once

#include <functional>
#include <string>

#include "runtime/host/Options.h"

namespace pb::runtime {

// Orientation the device reports for itself.
enum class DeviceOrientation { Unknown, Upright, RotatedLeft, RotatedRight, UpsideDown };

enum class PointerPhase { Down, Move, Up, Hover };

// The mouse pointer's shape: the hand over what can be pressed.
enum class PointerCursor { Arrow, Hand };

class Platform {
 public:
  virtual ~Platform() = default;

  // "WIN 10", "IOS 17", "AND 14", "LNX 6": the first word names the platform.
  virtual std::string versionString() const = 0;
  // Device language code, for instance "pl" or "pt-BR".
  virtual std::string languageCode() const = 0;

  // The stage the application draws on, in physical pixels.
  virtual int stageWidth() const = 0;
  virtual int stageHeight() const = 0;
  // The whole screen including system bars, in physical pixels.
  virtual int fullScreenWidth() const { return stageWidth(); }
  virtual int fullScreenHeight() const { return stageHeight(); }
  virtual DeviceOrientation deviceOrientation() const { return DeviceOrientation::Unknown; }
  // Resets the stage to the device's default orientation (touch devices).
  virtual void resetOrientation() {}
  virtual bool hasTouchScreen() const { return false; }
  // A window on a desktop, sized and placed by the person: never turned, its shape is the
  // layout's. False on a phone or tablet, whose screen turns with the device.
  virtual bool isDesktopWindow() const { return false; }
  virtual Insets safeInsets() const { return {}; }
  // Whether sound may start only after the person's first touch or key (a browser's rule for
  // pages) and that touch has not come: the start then waits at the loading screen, before any
  // sound is played. False where sound starts freely.
  virtual bool soundAwaitsGesture() const { return false; }
  // Shows the sign asking for that first touch, once loading is done; nothing where none is needed.
  virtual void askForGesture() {}

  // Desktop window geometry (Windows); the screen's resolution.
  virtual int windowX() const { return 0; }
  virtual int windowY() const { return 0; }
  virtual int windowWidth() const { return stageWidth(); }
  virtual int windowHeight() const { return stageHeight(); }
  virtual void setWindowBounds(int x, int y, int width, int height) = 0;
  virtual int screenResolutionX() const { return fullScreenWidth(); }
  virtual int screenResolutionY() const { return fullScreenHeight(); }

  virtual void setKeepAwake(bool on) = 0;
  // The window's title (the application's name in the current language); nothing without one.
  virtual void setTitle(const std::string& title) { (void)title; }
  // The mouse pointer's shape over the window; nothing where there is no mouse pointer.
  virtual void setPointerCursor(PointerCursor cursor) { (void)cursor; }
  virtual void setFrameRate(int framesPerSecond) = 0;
  // Ends the application at the end of the current frame.
  virtual void exit() = 0;
  virtual bool exitRequested() const = 0;

  // Events, called on the main thread between frames.
  std::function<void()> onActivate;
  std::function<void()> onDeactivate;
  // Key code as routed (see KeyCodes.h); return true to suppress the system's default handling.
  std::function<bool(int code)> onKeyDown;
  std::function<void()> onResize;
  // The one pointer (mouse or finger), in physical pixels of the stage.
  std::function<void(PointerPhase phase, float x, float y)> onPointer;
  // A mouse wheel or touchpad scroll at a point (physical pixels): notches, fractions from a
  // touchpad, with SDL's sign (positive away from the user, showing what lies above).
  std::function<void(float x, float y, float notches)> onWheel;
  // The GPU device (or only its render targets, when `targetsOnly`) was lost and recreated:
  // textures must be restored.
  std::function<void(bool targetsOnly)> onDeviceReset;
};

}  // namespace pb::runtime
