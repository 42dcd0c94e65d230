// The application's one text widget: a container holding one engine text field with the
// application's typography defaults (white "PoppinsSB" at 128, left and top), letter spacing,
// leading and padding given as fractions of the font size, and a switch to bold "Arial" 20 units
// larger for any text with Arabic script, which the embedded fonts lack.
#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "engine/text/TextFormat.h"

namespace pb {

class Txt : public engine::DisplayObjectContainer {
 public:
  static constexpr double kDefaultSize = 128;
  static constexpr int kDefaultColor = 16777215;
  static constexpr const char* kDefaultFont = "PoppinsSB";
  static constexpr const char* kArabicFont = "Arial";
  static constexpr double kArabicSizeIncrement = 20;
  static constexpr int kDefaultBoxWidth = 640;
  static constexpr int kDefaultBoxHeight = 320;

  // -1 (or "") marks a value that is not given. With width and height both -1 the box follows
  // the text; with only width -1 the width follows; with only height -1 the height follows;
  // with both given the box is fixed and a text too long for it is shrunk to fit. `stage` is the
  // one the label is made for: its content scale factor (physical pixels per stage unit) turns
  // the spacing factors into the engine's pixel measures, and its fonts lay the text out (null:
  // a factor of 1 and the default fonts).
  Txt(const engine::Stage* stage, const std::string& text, double size = -1, int color = -1, int width = -1,
      int height = -1, const std::string& font = "", const std::string& alignH = "left",
      const std::string& alignV = "top", double letterSpacing = -1, double leading = -1,
      bool isHtmlText = false, bool wordWrap = true, bool border = false, double padding = 0);
  ~Txt() override;

  // Horizontal ("left", "center", "right") and vertical ("top", "center", "bottom") alignment.
  void setAlign(const std::string& value);
  void setAlignV(const std::string& value);
  const std::string& text() const { return _text; }
  void setText(const std::string& value);
  // The text field's width; writing changes the box the text may use, not the label's scale.
  double width() const;
  void setWidth(double value);
  // Replaces the base size (Arabic text still gets 20 more).
  void setFontSize(double value);
  // Lights the code points [first, first + count) of the text in the highlight colour (the rest
  // keep the label's colour) without laying the text out again; a count of 0 clears it.
  void setHighlight(int first, int count);
  static constexpr int kHighlightColor = 0xFFD54A;
  // Releases the text field; the owner removes and disposes the label itself.
  void destroy();

  // The field and what it was handed, for owners and checks; the field is null after destroy.
  const std::shared_ptr<engine::TextField>& field() const { return field_; }
  const engine::TextFormat& format() const { return format_; }
  const engine::TextOptions& textOptions() const { return options_; }
  double baseSize() const { return baseSize_; }
  const std::string& baseFont() const { return baseFont_; }

 private:
  void applyFormat();

  std::string _text;
  double baseSize_;
  std::string baseFont_;
  engine::TextFormat format_;
  engine::TextOptions options_;
  std::shared_ptr<engine::TextField> field_;
};

}  // namespace pb
