// SDL window, events and the emulated device of headless runs.
#include "runtime/desktop/SdlPlatform.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/core/EventLog.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/os/System.h"

namespace pb::runtime {

namespace {

// A desktop window's title bar: the window is this much taller than its client area. The
// Windows layout rules rely on it, so emulated Windows windows report it too.
constexpr int kTitleBar = 23;

std::string systemLanguage() {
  std::string out = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      out = locales[0].language;
      if (locales[0].country) out += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
  }
  return out;
}

}  // namespace

SdlPlatform::SdlPlatform(const Options& options)
    : headless_(options.headless),
      os_(options.os),
      lang_(options.lang),
      insets_(options.insets),
      width_(options.effectiveWidth()),
      height_(options.effectiveHeight()) {}

SdlPlatform::~SdlPlatform() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::open() {
  if (headless_) {
    if (const char* driver = os::headlessVideoDriver()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  // The video system and its GL driver are held once for the whole process: a platform made
  // again (tests, a restarted host) then reuses the driver instead of unloading and reloading
  // it, whose caches would otherwise show up as leaks.
  static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)held;
  Uint32 flags =
      SDL_WINDOW_OPENGL | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  window_ = SDL_CreateWindow("Picture books", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                             flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_GetWindowPosition(window_, &windowX_, &windowY_);
  Frame f = frame();
  windowX_ -= f.left;
  windowY_ -= f.top;
  if (!headless_) SDL_GetWindowSizeInPixels(window_, &width_, &height_);
  return true;
}

std::string SdlPlatform::versionString() const {
  if (os_ == "wia") return "WIN 10";
  if (os_ == "ios") return "IOS 17";
  if (os_ == "and") return "AND 14";
  return std::string(SDL_GetPlatform()) == "Windows" ? "WIN 10" : "LNX 6";
}

std::string SdlPlatform::languageCode() const {
  if (!lang_.empty()) return lang_;
  return systemLanguage();
}

DeviceOrientation SdlPlatform::deviceOrientation() const {
  if (!headless_) return DeviceOrientation::Unknown;
  return width_ < height_ ? DeviceOrientation::Upright : DeviceOrientation::RotatedLeft;
}

// The window layout rules take a Windows window to be 23 pixels taller than its client area.
// A real window's frame differs (version, theme, scale), so the platform keeps the rule's
// height for sizes, which makes the turn swap the client area exactly, and places the real
// frame's top-left corner where the rule puts the window, so its title bar stays on the screen.
bool SdlPlatform::windowsRules() const {
  return os_ == "wia" || (os_.empty() && std::string(SDL_GetPlatform()) == "Windows");
}

int SdlPlatform::titleBarHeight() const {
  return windowsRules() ? kTitleBar : 0;
}

SdlPlatform::Frame SdlPlatform::frame() const {
  Frame f;
  if (headless_ || !window_ || !windowsRules()) return f;
  if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, nullptr, nullptr) != 0) f = {};
  return f;
}

int SdlPlatform::windowWidth() const {
  return width_;
}
int SdlPlatform::windowHeight() const {
  return height_ + titleBarHeight();
}

void SdlPlatform::setWindowBounds(int x, int y, int width, int height) {
  int clientHeight = std::max(1, height - titleBarHeight());
  width = std::max(1, width);
  windowX_ = x;
  windowY_ = y;
  if (window_) {
    Frame f = frame();
    SDL_SetWindowPosition(window_, x + f.left, y + f.top);
    if (width != width_ || clientHeight != height_) SDL_SetWindowSize(window_, width, clientHeight);
  }
  if (headless_ && (width != width_ || clientHeight != height_)) emulateResize(width, clientHeight);
}

int SdlPlatform::screenResolutionX() const {
  SDL_DisplayMode mode;
  if (!headless_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.w;
  return headless_ && windowsRules() ? 1920 : width_;
}

int SdlPlatform::screenResolutionY() const {
  SDL_DisplayMode mode;
  if (!headless_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.h;
  return headless_ && windowsRules() ? 1080 : height_;
}

void SdlPlatform::setKeepAwake(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlPlatform::emulateResize(int width, int height) {
  width_ = width;
  height_ = height;
  if (window_) SDL_SetWindowSize(window_, width, height);
  if (onResize) onResize();
}

void SdlPlatform::emulateActivate() {
  if (active_) return;
  active_ = true;
  if (onActivate) onActivate();
}

void SdlPlatform::emulateDeactivate() {
  if (!active_) return;
  active_ = false;
  if (onDeactivate) onDeactivate();
}

bool SdlPlatform::deliverKey(int code) {
  return onKeyDown ? onKeyDown(code) : false;
}

int SdlPlatform::mapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SELECT:
    case SDLK_SPACE:
      return keys::kEnter;
    case SDLK_LEFT:
      return keys::kLeft;
    case SDLK_UP:
      return keys::kUp;
    case SDLK_RIGHT:
      return keys::kRight;
    case SDLK_DOWN:
      return keys::kDown;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return keys::kBack;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return keys::kMenu;
    default:
      return 0;
  }
}

void SdlPlatform::pumpEvents(int waitMilliseconds) {
  SDL_Event e;
  if (waitMilliseconds > 0 && SDL_WaitEventTimeout(&e, waitMilliseconds)) handle(e);
  while (SDL_PollEvent(&e)) handle(e);
}

void SdlPlatform::handle(const SDL_Event& e) {
  if (eventFilter && eventFilter(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      exitRequested_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      emulateDeactivate();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      emulateActivate();
      break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      if (onDeviceReset) onDeviceReset(e.type == SDL_RENDER_TARGETS_RESET);
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
      if (int code = mapKey(e.key.keysym.sym); code != 0 && !e.key.repeat) deliverKey(code);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && onPointer) {
        pointerDown_ = true;
        onPointer(PointerPhase::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (onPointer) {
        onPointer(pointerDown_ ? PointerPhase::Move : PointerPhase::Hover, static_cast<float>(e.motion.x),
                  static_cast<float>(e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointerDown_ && onPointer) {
        pointerDown_ = false;
        onPointer(PointerPhase::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      }
      break;
    default:
      break;
  }
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!headless_) {
        SDL_GetWindowSizeInPixels(window_, &width_, &height_);
        if (onResize) onResize();
      }
      break;
    case SDL_WINDOWEVENT_MOVED: {
      // SDL reports where the client area is; the window's own corner is its frame's.
      Frame f = frame();
      windowX_ = e.data1 - f.left;
      windowY_ = e.data2 - f.top;
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!headless_) emulateActivate();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!headless_) emulateDeactivate();
      break;
    default:
      break;
  }
}

}  // namespace pb::runtime
