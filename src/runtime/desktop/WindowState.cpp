// Window placement and the kept window record.
#include "runtime/desktop/WindowState.h"

#include <algorithm>

namespace pb::runtime {

namespace {

// Bounds sizes and, with either sign, positions read from a record, so the int sums of position
// and size in overlap() stay small.
constexpr int kMaxSide = 16384;

// Shared area in square units. Rectangles that are apart or only touch give 0; without the sign
// test, two negative spans would multiply into a positive area.
long long overlap(const WindowRect& a, const WindowRect& b) {
  const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Drops the fraction, then an odd last unit: 1365.3 becomes 1364.
int even(double v) {
  return static_cast<int>(v) / 2 * 2;
}

}  // namespace

nlohmann::json WindowState::toJson() const {
  return {{"x", bounds.x},
          {"y", bounds.y},
          {"width", bounds.width},
          {"height", bounds.height},
          {"fullscreen", fullscreen},
          {"maximized", maximized}};
}

std::optional<WindowState> WindowState::fromJson(const nlohmann::json& record) {
  if (!record.is_object()) return std::nullopt;
  auto integer = [&](const char* key, int lo, int hi) -> std::optional<int> {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    // Read wide and range-checked before narrowing, so an oversized number is rejected instead of
    // wrapping into range.
    long long v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
  };
  auto x = integer("x", -kMaxSide, kMaxSide), y = integer("y", -kMaxSide, kMaxSide);
  auto w = integer("width", kMinWidth, kMaxSide), h = integer("height", kMinHeight, kMaxSide);
  if (!x || !y || !w || !h) return std::nullopt;
  WindowState s;
  s.bounds = {*x, *y, *w, *h};
  s.fullscreen = record.value("fullscreen", false) == true;
  s.maximized = record.value("maximized", false) == true;
  return s;
}

WindowRect WindowState::firstWindow(const WindowRect& usable) {
  const double roomW = usable.width * 0.8, roomH = usable.height * 0.8;
  // The tighter side decides: a 1000x1000 area leaves 800x800 of room, giving 800x450 at offset
  // (100, 275).
  double w = std::min(roomW, roomH * 16 / 9);
  double h = w * 9 / 16;
  // The minimum is itself capped by the usable area, so a small screen is not overfilled; raising
  // one side here can break the 16:9 shape.
  w = std::max<double>(w, std::min(kMinWidth, usable.width));
  h = std::max<double>(h, std::min(kMinHeight, usable.height));
  WindowRect r;
  r.width = even(w);
  r.height = even(h);
  r.x = usable.x + (usable.width - r.width) / 2;
  r.y = usable.y + (usable.height - r.height) / 2;
  return r;
}

WindowState WindowState::place(const std::optional<WindowState>& kept,
                               const std::vector<WindowRect>& displays) {
  const WindowRect primary = displays.empty() ? WindowRect{0, 0, 1280, 720} : displays.front();
  WindowState out;
  if (kept) {
    out.fullscreen = kept->fullscreen;
    out.maximized = kept->maximized;
    const WindowRect& b = kept->bounds;
    const long long area = static_cast<long long>(b.width) * b.height;
    // The first display holding at least half the window wins, even if a later one holds more.
    for (const WindowRect& d : displays) {
      // Mostly on this display: a window left half off a screen edge comes back where it was,
      // one on a monitor that is gone does not.
      if (overlap(b, d) * 2 < area) continue;
      WindowRect r = b;
      // Shrinking comes first: std::clamp needs its lower bound not above its upper. An 800x600
      // window at x = -400 on a 1920x1080 display at the origin passes with exactly half, and
      // moves to x = 0.
      r.width = std::min(r.width, d.width);
      r.height = std::min(r.height, d.height);
      r.x = std::clamp(r.x, d.x, d.x + d.width - r.width);
      r.y = std::clamp(r.y, d.y, d.y + d.height - r.height);
      out.bounds = r;
      return out;
    }
  }
  out.bounds = firstWindow(primary);
  return out;
}

}  // namespace pb::runtime
