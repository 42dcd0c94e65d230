// SDL window, events and the emulated device of headless runs.
#include "runtime/desktop/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <SDL_syswm.h>
#endif

#include "engine/render/ImageCodec.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/os/System.h"
#include "runtime/storage/RecordStore.h"

namespace pb::runtime {

namespace {

// A desktop window's title bar: the window is this much taller than its client area. The
// Windows layout rules rely on it, so emulated Windows windows report it too.
constexpr int kTitleBar = 23;
// The smallest client area a desktop window may be dragged to: the stage's 1080-unit side then
// still gets 540 pixels, so labels stay legible and every button keeps a finger-sized area.
constexpr int kMinWindowSide = 540;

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

// The usable area (without panels and task bars) of every display, the primary first.
std::vector<WindowRect> usableDisplays() {
  std::vector<WindowRect> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
      out.push_back({r.x, r.y, r.w, r.h});
    }
  }
  return out;
}

// A size in points in pixels at a density; at least one pixel.
int toPixelSize(int points, double density) {
  return std::max(1, static_cast<int>(std::lround(points * density)));
}

}  // namespace

SdlPlatform::SdlPlatform(EventLog& log, const Options& options, RecordStore* windowRecords, WindowLook look)
    : log_(log),
      headless_(options.headless),
      os_(options.os),
      lang_(options.lang),
      insets_(options.insets),
      density_(options.headless ? options.pixelDensity : 1),
      width_(toPixelSize(options.effectiveWidth(), density_)),
      height_(toPixelSize(options.effectiveHeight(), density_)),
      sizeGiven_(options.screenWidth > 0),
      windowRecords_(windowRecords),
      look_(std::move(look)),
      title_(look_.title.empty() ? "Picture books" : look_.title) {
  awaitsGesture_ = headless_ && options.soundAfterTouch;
}

SdlPlatform::~SdlPlatform() {
  if (handCursor_) SDL_FreeCursor(handCursor_);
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
  // Windows: the awareness the executable's manifest declares, so a program without it (the
  // test programs) is sharp too; window sizes and the mouse stay in physical pixels.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // The window class (X11) and application id (Wayland) name the desktop entry, so the desktop
  // shows the entry's name and icon for the window; a value set by the user wins.
  if (!look_.appId.empty()) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", look_.appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", look_.appId.c_str(), 0);
  }
#ifdef _WIN32
  // A window class of our own, by which the installer finds a running copy to close.
  static const bool registered = SDL_RegisterApp("moonfolio.picturebooks", 0, nullptr) == 0;
  (void)registered;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  // The video system and its GL driver are held once for the whole process: a platform made
  // again (tests, a restarted host) then reuses the driver instead of unloading and reloading
  // it, whose caches would otherwise show up as leaks.
  static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)held;
  if (!headless_ && refuseWithoutDisplay()) return false;
  const WindowState opening =
      headless_ ? WindowState{{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_}}
                : openingState();
  Uint32 flags =
      SDL_WINDOW_OPENGL | (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!headless_ && opening.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  window_ = SDL_CreateWindow(title_.c_str(), opening.bounds.x, opening.bounds.y, opening.bounds.width,
                             opening.bounds.height, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  windowed_ = opening.bounds;
  SDL_GetWindowPosition(window_, &windowX_, &windowY_);
  Frame f = frame();
  windowX_ -= f.left;
  windowY_ -= f.top;
  if (!headless_) {
    applyLook();
    if (!os::windowIsTheScreen()) SDL_SetWindowMinimumSize(window_, kMinWindowSide, kMinWindowSide);
    noteWindowedBounds();
    if (opening.fullscreen) setFullscreen(true);
    SDL_GetWindowSizeInPixels(window_, &width_, &height_);
    followSystemInsets();
  } else {
    windowed_ = {windowX_, windowY_, width_, height_};
  }
  return true;
}

bool SdlPlatform::showErrorBox(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

bool SdlPlatform::refuseWithoutDisplay() {
  // With no display SDL falls back on a driver that draws nowhere; a window nobody sees would
  // run with no vertical sync to pace it. A driver the user asked for by name is taken as meant.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && *asked)) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  error_ = "no display to open a window on; run with --headless (and --realtime to follow the wall clock)";
  return true;
}

WindowState SdlPlatform::openingState() const {
  std::optional<WindowState> kept;
  if (windowRecords_) kept = WindowState::load(*windowRecords_);
  WindowState state = WindowState::place(kept, usableDisplays());
  if (sizeGiven_) {
    // A size on the command line is a request for that window, whatever was kept.
    const std::vector<WindowRect> displays = usableDisplays();
    const WindowRect d = displays.empty() ? WindowRect{0, 0, width_, height_} : displays.front();
    state = {{d.x + (d.width - width_) / 2, d.y + (d.height - height_) / 2, width_, height_}};
  }
  return state;
}

void SdlPlatform::applyLook() {
  if (look_.iconPng.empty()) return;
  std::string why;
  auto bitmap = engine::ImageCodec::decodePng(look_.iconPng, &why);
  if (!bitmap) {
    log_.trace("window icon unreadable: " + why);
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(bitmap->rgba.data(), bitmap->width, bitmap->height,
                                                         32, bitmap->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlPlatform::setTitle(const std::string& title) {
  if (title.empty() || title == title_) return;
  title_ = title;
  if (window_ && !headless_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlPlatform::raiseWindow() {
  if (headless_ || !window_) return;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

std::uintptr_t SdlPlatform::nativeWindow() const {
#ifdef _WIN32
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_WINDOWS)
    return reinterpret_cast<std::uintptr_t>(info.info.win.window);
#endif
  return 0;
}

void SdlPlatform::noteWindowedBounds() {
  if (headless_ || !window_ || fullscreen_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN))
    return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  // An X11 window is placed by its frame, while its position reads as that of its client area:
  // kept as the frame's, it opens where it was instead of creeping down by a title bar a run.
  const char* driver = SDL_GetCurrentVideoDriver();
  int top = 0, left = 0;
  if (driver && std::strcmp(driver, "x11") == 0 &&
      SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    windowed_.x -= left;
    windowed_.y -= top;
  }
}

void SdlPlatform::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (headless_) {
    fullscreen_ = on;
    if (on) {
      windowed_ = {windowX_, windowY_, width_, height_};
      if (screenResolutionX() != width_ || screenResolutionY() != height_) {
        emulateResize(screenResolutionX(), screenResolutionY());
      }
    } else if (windowed_.width != width_ || windowed_.height != height_) {
      emulateResize(windowed_.width, windowed_.height);
    }
    return;
  }
  if (on) noteWindowedBounds();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.trace(std::string("full screen refused: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  // Not every driver gives the window its old place back (nor can one that opened full
  // screen know it): leaving full screen restores the kept windowed bounds.
  if (!on && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) && windowed_.width > 0) {
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

WindowState SdlPlatform::windowState() const {
  WindowState s;
  s.bounds = windowed_;
  s.fullscreen = fullscreen_;
  s.maximized = !headless_ && window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
  return s;
}

void SdlPlatform::saveWindowState() {
  if (headless_ || !window_ || !windowRecords_) return;
  noteWindowedBounds();
  if (!windowRecords_->save(WindowState::kRecordName, windowState().toJson())) {
    log_.trace("the window's state could not be kept");
  }
}

std::string SdlPlatform::versionString() const {
  if (os_ == "wia") return "WIN 10";
  if (os_ == "ios") return "IOS 17";
  if (os_ == "and") return "AND 14";
  return os::systemVersion();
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
  if (window_) {
    // The window is sized in points.
    Density d = pixelDensity();
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(width / d.x))),
                      std::max(1, static_cast<int>(std::lround(height / d.y))));
  }
  width_ = width;
  height_ = height;
  if (onResize) onResize();
}

void SdlPlatform::emulateInsets(const Insets& insets) {
  insets_ = insets;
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
  noteGesture();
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
  if (!headless_) followSystemInsets();
}

void SdlPlatform::followSystemInsets() {
  Insets now;
  if (!os::safeAreaInsets(now)) return;
  if (now.top == insets_.top && now.bottom == insets_.bottom && now.left == insets_.left &&
      now.right == insets_.right)
    return;
  emulateInsets(now);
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
      handleKey(e.key);
      break;
    case SDL_MOUSEWHEEL:
      handleWheel(e.wheel);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        pointerDown_ = true;
        deliverPointer(PointerPhase::Down, e.button.x, e.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      // A finger is no pointer that hovers: the mouse events SDL makes from touches are left out.
      if (e.motion.which == SDL_TOUCH_MOUSEID && !pointerDown_) break;
      deliverPointer(pointerDown_ ? PointerPhase::Move : PointerPhase::Hover, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        pointerDown_ = false;
        deliverPointer(PointerPhase::Up, e.button.x, e.button.y);
      }
      break;
    default:
      break;
  }
}

void SdlPlatform::handleKey(const SDL_KeyboardEvent& e) {
  if (e.repeat) return;
  const SDL_Keycode key = e.keysym.sym;
  const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  // Full screen belongs to the window, not to the application: F11, and Alt+Enter, which must
  // not also reach the application as Enter.
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
    toggleFullscreen();
    return;
  }
  if (int code = mapKey(key); code != 0) deliverKey(code);
}

void SdlPlatform::handleWheel(const SDL_MouseWheelEvent& e) {
  if (!onWheel || e.which == SDL_TOUCH_MOUSEID) return;
  // Fractions of a notch come from touchpads; the sign already follows the user's choice of
  // natural scrolling, as every other application shows it.
  const float notches = e.preciseY != 0 ? e.preciseY : static_cast<float>(e.y);
  if (notches == 0) return;
  float x = static_cast<float>(e.mouseX), y = static_cast<float>(e.mouseY);
  toPixels(x, y);
  onWheel(x, y, notches);
}

SdlPlatform::Density SdlPlatform::pixelDensity() const {
  if (headless_ || !window_) return {static_cast<float>(density_), static_cast<float>(density_)};
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  Density d;
  if (w > 0 && pw > 0) d.x = static_cast<float>(pw) / w;
  if (h > 0 && ph > 0) d.y = static_cast<float>(ph) / h;
  return d;
}

void SdlPlatform::toPixels(float& x, float& y) const {
  Density d = pixelDensity();
  x *= d.x;
  y *= d.y;
}

// The mouse and touches arrive in window points, while the stage and everything the host maps
// from it are in pixels: on a scaled display the two differ.
void SdlPlatform::deliverPointer(PointerPhase phase, int windowX, int windowY) {
  if (!onPointer) return;
  float x = static_cast<float>(windowX), y = static_cast<float>(windowY);
  toPixels(x, y);
  onPointer(phase, x, y);
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& e) {
  if (headless_) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SDL_GetWindowSizeInPixels(window_, &width_, &height_);
      noteWindowedBounds();
      if (onResize) onResize();
      break;
    case SDL_WINDOWEVENT_MOVED: {
      // SDL reports where the client area is; the window's own corner is its frame's.
      Frame f = frame();
      windowX_ = e.data1 - f.left;
      windowY_ = e.data2 - f.top;
      noteWindowedBounds();
      break;
    }
    // A desktop application keeps playing behind other windows: only a window the user cannot
    // see (minimised, hidden) sends the application to the background.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      emulateDeactivate();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      if (!(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) emulateActivate();
      break;
    default:
      break;
  }
}

bool SdlPlatform::hasTouchScreen() const {
  if (windowsRules()) return false;
  return headless_ || os::hasTouchScreen();
}

bool SdlPlatform::soundAwaitsGesture() const {
  return headless_ ? awaitsGesture_ : os::soundAwaitsGesture();
}

void SdlPlatform::askForGesture() {
  if (gestureAsked_ || !soundAwaitsGesture()) return;
  gestureAsked_ = true;
  if (headless_) {
    log_.write("gesture", {{"op", "asked"}});
  } else {
    os::askForGesture();
  }
}

bool SdlPlatform::isDesktopWindow() const {
  return (!headless_ && os::windowIsOnADesktop()) || windowsRules();
}

void SdlPlatform::setPointerCursor(PointerCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (headless_ || !window_) return;
  if (cursor == PointerCursor::Hand && !handCursor_)
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  // Without a hand from the system the default arrow stays.
  SDL_SetCursor(cursor == PointerCursor::Hand && handCursor_ ? handCursor_ : SDL_GetDefaultCursor());
}

}  // namespace pb::runtime
