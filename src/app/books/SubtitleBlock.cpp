// Row widths do not depend on the leading; a box one unit wider than the widest row keeps
// auto-scale at the size it chose for the wide box.
#include "app/books/SubtitleBlock.h"

#include <algorithm>
#include <cmath>

#include "app/books/SubtitlePlacement.h"
#include "app/ui/Txt.h"
#include "engine/text/TextField.h"

namespace pb {

bool SubtitleBlock::centreRowsAtSide(Txt& label, SubtitlePlacement& placement) {
  if (placement.alignH == "center" || !label.field()) return false;
  const engine::TextLayoutResult& layout = label.field()->layout();
  if (layout.scale <= 0 || layout.rows.empty()) return false;
  float widest = 0;
  for (const auto& row : layout.rows) widest = std::max(widest, row.width / layout.scale);
  const double width = std::min(placement.boxWidth, std::ceil(static_cast<double>(widest)) + 1);
  label.setWidth(width);
  label.setAlign("center");
  placement.boxWidth = width;
  placement.pivotX = placement.alignH == "left" ? 0 : width;
  return true;
}

}  // namespace pb
