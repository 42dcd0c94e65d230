// Where a range of a laid-out text lies on its texture: the box cut into rectangles, each
// either inside the range or not, so a field can tint a word through vertex colours alone and
// never lay out or rasterise again. Also the reverse: which code point a point falls on.
#pragma once

#include <vector>

#include "engine/geom/Geometry.h"
#include "engine/text/TextLayout.h"

namespace pb::engine {

struct HighlightPiece {
  Rect pixels;  // on the field's texture, pixels from its top left
  bool inside = false;
};

class TextHighlight {
 public:
  // Rectangles covering the whole texture of `widthPx` x `heightPx` without overlap: one band
  // per row, cut where glyphs of the code points [start, start + count) begin and end. Every
  // cut falls in the middle of the space beside a word, so no glyph is split. Empty when the
  // range holds no glyph.
  static std::vector<HighlightPiece> pieces(const TextLayoutResult& layout, int start, int count, int widthPx,
                                            int heightPx);
  // The code point whose glyph covers the point (pixels from the box's top left), or -1.
  static int codePointAt(const TextLayoutResult& layout, Point pixel);
};

}  // namespace pb::engine
