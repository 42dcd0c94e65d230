// How a text field looks (format) and how its box behaves (options); the layout engine and
// the text field both take these.
#pragma once

#include <cstdint>
#include <string>

namespace pb::engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// Which sides of the box follow the text.
enum class AutoSize { None, Horizontal, Vertical, BothDirections };

struct TextFormat {
  std::string font = "PoppinsSB";  // registered family name
  float size = 12;                 // font size in stage units
  std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
  bool bold = false;
  float letterSpacing = 0;  // extra advance after each glyph, in pixels of the rasterised text
  float leading = 0;        // extra space between rows, in pixels of the rasterised text
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;

  bool operator==(const TextFormat&) const = default;
};

struct TextOptions {
  bool autoScale = false;  // shrink the font until the text fits a fixed box
  AutoSize autoSize = AutoSize::None;
  bool wordWrap = true;     // rows wrap at spaces within the box width; off, only "\n" breaks
  float padding = 0;        // inner margin on every side, stage units
  bool border = false;      // outline of the box, for checking layouts
  bool isHtmlText = false;  // accepted; markup is not interpreted

  bool operator==(const TextOptions&) const = default;
};

}  // namespace pb::engine
