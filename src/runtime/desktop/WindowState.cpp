// Window placement and the kept window record.
#include "runtime/desktop/WindowState.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "runtime/storage/RecordStore.h"

namespace pb::runtime {

namespace {

// Limits a kept record's position to either side of zero and its size from above. With both at the
// limit, x + width is at most 32768, so the int sums in overlap() and place() stay far from
// overflow for an accepted record.
constexpr int kMaxSide = 16384;

// Both extents are tested before multiplying: rectangles apart on both axes give two negative
// extents, whose product would look like a real area. Rectangles that only touch give 0.
long long overlap(const WindowRect& a, const WindowRect& b) {
  const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Drops the fraction first and then an odd last unit, so 1023.9 becomes 1022.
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

std::optional<WindowState> WindowState::fromJson(const nlohmann::json& record, std::string* why) {
  auto refuse = [&](std::string reason) -> std::optional<WindowState> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!record.is_object()) return refuse("not a JSON object");
  struct Side {
    const char* key;
    int lo, hi;
  };
  int values[4] = {};
  // The order must match the fields of WindowRect, because `bounds` is filled from `values` by
  // position.
  const Side sides[4] = {{"x", -kMaxSide, kMaxSide},
                         {"y", -kMaxSide, kMaxSide},
                         {"width", kMinWidth, kMaxSide},
                         {"height", kMinHeight, kMaxSide}};
  for (int i = 0; i < 4; ++i) {
    auto it = record.find(sides[i].key);
    if (it == record.end()) return refuse(std::string(sides[i].key) + " is missing");
    if (!it->is_number_integer()) return refuse(std::string(sides[i].key) + " is not a whole number");
    // An unsigned number past the signed range would wrap round to an accepted one.
    const bool huge =
        it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxSide);
    // 16385 stands for any huge value; it lies above every `hi`, so the range check below refuses
    // it.
    const long long v = huge ? kMaxSide + 1LL : it->get<long long>();
    if (v < sides[i].lo || v > sides[i].hi) return refuse(std::string(sides[i].key) + " is out of range");
    values[i] = static_cast<int>(v);
  }
  WindowState s;
  s.bounds = {values[0], values[1], values[2], values[3]};
  // Absent flags are off; a flag of another type (null, 1, "yes") is a record this code did
  // not write.
  for (auto [key, flag] : {std::pair{"fullscreen", &s.fullscreen}, std::pair{"maximized", &s.maximized}}) {
    auto it = record.find(key);
    if (it == record.end()) continue;
    if (!it->is_boolean()) return refuse(std::string(key) + " is not true or false");
    *flag = it->get<bool>();
  }
  return s;
}

std::optional<WindowState> WindowState::load(RecordStore& records) {
  auto record = records.load(kRecordName);
  if (!record) return std::nullopt;
  std::string why;
  auto kept = fromJson(*record, &why);
  if (!kept) records.discard(kRecordName, why);
  return kept;
}

WindowRect WindowState::firstWindow(const WindowRect& usable) {
  const double roomW = usable.width * 0.8, roomH = usable.height * 0.8;
  // The tighter side decides. A usable area of 1920x1080 leaves room for 1536x864, which is
  // already 16:9, and the window opens at 192,108.
  double w = std::min(roomW, roomH * 16 / 9);
  double h = w * 9 / 16;
  // The minimum is itself capped by the screen, so a 400-wide area gives 400 and not 480. It can
  // override 16:9: an area of 500x1000 first gives 400x225, then 480x320.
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
  // With no displays the loop below has nothing to match, so even a kept position gives way to a
  // 1024x576 window at 128,72.
  const WindowRect primary = displays.empty() ? WindowRect{0, 0, 1280, 720} : displays.front();
  WindowState out;
  if (kept) {
    // Copied before any display is tested, so the flags survive when the kept position does not.
    out.fullscreen = kept->fullscreen;
    out.maximized = kept->maximized;
    const WindowRect& b = kept->bounds;
    const long long area = static_cast<long long>(b.width) * b.height;
    for (const WindowRect& d : displays) {
      // Mostly on this display: a window left half off a screen edge comes back where it was,
      // one on a monitor that is gone does not.
      if (overlap(b, d) * 2 < area) continue;
      WindowRect r = b;
      r.width = std::min(r.width, d.width);
      r.height = std::min(r.height, d.height);
      // Shrinking comes first because std::clamp needs its lower bound not to exceed its upper. An
      // 800-wide window at x 1400 on a 1920-wide display at 0 moves to 1120, wholly inside.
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
