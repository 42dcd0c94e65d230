// Native multi-line text entry over the stage: on phones the system's text field, on the
// desktop a minimal editor fed by SDL text input that the application draws itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/geom/Geometry.h"

namespace pb::runtime {

enum class TextAlign { Left, Center, Right };

struct TextEntryStyle {
  TextAlign align = TextAlign::Left;  // horizontal alignment of the lines
  float fontSize = 64;                // physical pixels
  bool bold = true;
  std::uint32_t color = 0x000000;  // 24-bit RGB
  std::string fontFamily = "Arial";
  bool capitaliseSentences = true;  // soft keyboards start sentences in capitals
};

class TextEntry {
 public:
  // Called on the main thread after every change of the text by the user.
  using ChangeFn = std::function<void(const std::string& text)>;

  virtual ~TextEntry() = default;

  // Opens the field over `rect` (physical pixels) with `text`, focused, cursor at the end;
  // replaces a field already open.
  virtual void show(const std::string& text, const engine::Rect& rect, ChangeFn onChange) = 0;
  // Closes the field; a second hide does nothing. The text stays readable.
  virtual void hide() = 0;
  virtual bool isShown() const = 0;
  // The text as edited so far (UTF-8, lines separated by '\n').
  virtual std::string text() const = 0;
  // Look of the field; applies to the open field and later ones. Default: TextEntryStyle{}.
  virtual void setStyle(const TextEntryStyle& style) = 0;
  virtual const TextEntryStyle& style() const = 0;
  // Shortcut for the alignment of the style.
  virtual void setAlign(TextAlign align) = 0;
  // The field's rectangle in physical pixels; empty while hidden.
  virtual engine::Rect rect() const = 0;
};

}  // namespace pb::runtime
