// Where a desktop window opens and what of it is kept between runs: its position and size as it
// was last shown in a window (not full screen, not maximised), and whether it was full screen or
// maximised. Kept as a small record of its own beside the settings record.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pb::runtime {

class RecordStore;

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};

struct WindowState {
  WindowRect bounds;  // window position and size in screen points, as last shown windowed
  bool fullscreen = false;
  bool maximized = false;
  bool operator==(const WindowState&) const = default;

  static constexpr const char* kRecordName = "window";
  static constexpr int kMinWidth = 480;
  static constexpr int kMinHeight = 320;

  nlohmann::json toJson() const;
  // The state in a record; nothing when the record is not one this code wrote (a field
  // missing, of the wrong type or out of range), with the field and its fault in `why`.
  static std::optional<WindowState> fromJson(const nlohmann::json& record, std::string* why = nullptr);
  // The kept state in `records`; a record that cannot be used is moved aside there, so a
  // damaged file costs only the kept position, once.
  static std::optional<WindowState> load(RecordStore& records);

  // A first window for a screen whose usable area (without panels and task bars) is `usable`:
  // landscape 16:9, as large as fits in four fifths of the area, even sizes, centred.
  static WindowRect firstWindow(const WindowRect& usable);
  // Where to open: the kept state when its window still lies mostly on one of the displays
  // (their usable areas, the primary first), shrunk to fit that display; otherwise the first
  // window on the primary display, with the kept full-screen and maximised flags.
  static WindowState place(const std::optional<WindowState>& kept, const std::vector<WindowRect>& displays);
};

}  // namespace pb::runtime
