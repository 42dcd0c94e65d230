// The field is laid out at its full size without auto-scale to read the face's own row pitch and
// the height the rows take; auto-scale then only answers for width, and the leading is set once
// more for the size it chose, since the engine keeps leading in pixels at every size.
#include "app/books/SubtitleRows.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextField.h"

namespace pb {

float SubtitleRows::fit(engine::TextField& field, bool arabic) {
  field.setBoxHeight(kBoxHeight);
  if (!arabic) return kBoxHeight;
  const bool autoScale = field.options().autoScale;
  field.setAutoScale(false);
  field.setLeading(0);
  const engine::TextLayoutResult& plain = field.layout();
  if (plain.rows.size() < 2 || plain.fontSize <= 0) {
    field.setAutoScale(autoScale);
    return kBoxHeight;
  }
  const float pixelsPerSize = plain.scale;  // rows are laid out in pixels
  const float faceEm = (plain.rows[1].baseline - plain.rows[0].baseline) / (plain.fontSize * pixelsPerSize);
  auto leadingAt = [&](float size) { return (kArabicRowPitch - faceEm) * size * pixelsPerSize; };
  const float fullSize = plain.fontSize;
  field.setLeading(leadingAt(fullSize));
  const float height = std::max(kBoxHeight, std::ceil(field.layout().textHeight) + 1);
  field.setBoxHeight(height);
  field.setAutoScale(autoScale);
  const float size = field.effectiveFontSize();
  if (size < fullSize) field.setLeading(leadingAt(size));
  return height;
}

}  // namespace pb
