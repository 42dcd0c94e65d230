// The text label: typography defaults, spacing factors turned into the engine's measures, and
// the switch to the Arabic-capable font.
#include "app/ui/Txt.h"

#include "app/MK.h"

namespace pb {

namespace {

// Turns the application's string and number arguments into the engine's format and options, then
// hands them to one text field. The base size and font are kept apart from the format in use, so
// the label can move between Arabic and other text without losing what the owner chose. Setters
// change the stored format first and then push it to the field, if there still is one. Unknown
// alignment words fall back to left here and to top in the vertical case.
engine::HAlign hAlignFrom(const std::string& v) {
  if (v == "center") return engine::HAlign::Center;
  if (v == "right") return engine::HAlign::Right;
  return engine::HAlign::Left;
}

engine::VAlign vAlignFrom(const std::string& v) {
  if (v == "center") return engine::VAlign::Center;
  if (v == "bottom") return engine::VAlign::Bottom;
  return engine::VAlign::Top;
}

// The case with both missing must come first, since the width test alone would also match it and
// leave the height fixed.
engine::AutoSize autoSizeFor(int width, int height) {
  if (width == -1 && height == -1) return engine::AutoSize::BothDirections;
  if (width == -1) return engine::AutoSize::Horizontal;
  if (height <= -1) return engine::AutoSize::Vertical;
  return engine::AutoSize::None;
}

}  // namespace

Txt::Txt(const engine::Stage* stage, const std::string& text, double size, int color, int width, int height,
         const std::string& font, const std::string& alignH, const std::string& alignV, double letterSpacing,
         double leading, bool isHtmlText, bool wordWrap, bool border, double padding)
    : _text(text) {
  baseSize_ = size == -1 ? kDefaultSize : size;
  baseFont_ = font.empty() ? kDefaultFont : font;
  format_.size = static_cast<float>(baseSize_);
  format_.color = static_cast<std::uint32_t>(color == -1 ? kDefaultColor : MK::parseColor(color));
  format_.font = baseFont_;
  // Must precede the spacing and padding below, which are fractions of the final size, including
  // the Arabic increment.
  if (MK::isArabic(_text)) {
    format_.font = kArabicFont;
    format_.bold = true;
    format_.size = static_cast<float>(baseSize_ + kArabicSizeIncrement);
  }
  const double csf = stage ? stage->contentScaleFactor() : 1.0;
  // At size 100, a spacing of 0.05 and a scale factor of 2 give 10 pixels; Arabic text, at 120,
  // gets 12.
  format_.letterSpacing = static_cast<float>((letterSpacing == -1 ? 0 : letterSpacing) * format_.size * csf);
  format_.leading = static_cast<float>((leading == -1 ? 0 : leading) * format_.size * csf);
  format_.hAlign = hAlignFrom(alignH);
  format_.vAlign = vAlignFrom(alignV);

  // Shrinking needs a box fixed in both directions; with either side missing the box grows
  // instead.
  options_.autoScale = width > 0 && height > 0;
  options_.autoSize = autoSizeFor(width, height);
  options_.wordWrap = wordWrap;
  options_.isHtmlText = isHtmlText;
  options_.padding = static_cast<float>(padding * format_.size);
  options_.border = border;

  field_ = std::make_shared<engine::TextField>(static_cast<float>(width == -1 ? kDefaultBoxWidth : width),
                                               static_cast<float>(height == -1 ? kDefaultBoxHeight : height),
                                               _text, format_, options_);
  // Measured before it joins the stage, the label needs the stage's fonts from the start.
  if (stage) field_->setFontRegistry(stage->fontRegistry());
  // A label must never take a touch from the button beneath it.
  field_->setTouchable(false);
  addChild(field_);
}

Txt::~Txt() = default;

void Txt::applyFormat() {
  if (field_) field_->setFormat(format_);
}

void Txt::setAlign(const std::string& value) {
  format_.hAlign = hAlignFrom(value);
  applyFormat();
}

void Txt::setAlignV(const std::string& value) {
  format_.vAlign = vAlignFrom(value);
  applyFormat();
}

// Chooses the font anew for each text, always from the base values, so repeated changes between
// scripts neither pile up increments nor lose the original font.
void Txt::setText(const std::string& value) {
  _text = value;
  if (MK::isArabic(_text)) {
    // The bold flag stays as it is: only the constructor turns it on for Arabic.
    format_.font = kArabicFont;
    format_.size = static_cast<float>(baseSize_ + kArabicSizeIncrement);
  } else {
    format_.font = baseFont_;
    format_.bold = false;
    format_.size = static_cast<float>(baseSize_);
  }
  applyFormat();
  if (field_) field_->setText(_text);
}

void Txt::setHighlight(int first, int count) {
  if (field_) field_->setHighlight(first, count, kHighlightColor);
}

double Txt::width() const {
  return field_ ? field_->width() : 0;
}

void Txt::setWidth(double value) {
  if (field_) field_->setBoxWidth(static_cast<float>(value));
}

// The base is stored without the increment, so a later setText adds it just once: 60 shows as 80
// for Arabic and as 60 again for other text.
void Txt::setFontSize(double value) {
  baseSize_ = value;
  format_.size = static_cast<float>(MK::isArabic(_text) ? value + kArabicSizeIncrement : value);
  applyFormat();
}

// A second call does nothing. Afterwards width gives 0, and the setters still update the stored
// values but reach no field.
void Txt::destroy() {
  if (!field_) return;
  field_->removeFromParent(true);
  field_ = nullptr;
}

}  // namespace pb
