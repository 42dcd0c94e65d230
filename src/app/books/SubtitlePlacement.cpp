// Subtitle placement: the first letter of a code picks the side, the code "t"/"c" or its second
// letter the height.
#include "app/books/SubtitlePlacement.h"

namespace pb {

SubtitlePlacement SubtitlePlacement::forCode(const std::string& code, double longer, double shorter,
                                             double sideWidth, double sideOffset, double boxHeight) {
  constexpr double kCanvasCentre = 1188;
  SubtitlePlacement p;
  p.boxHeight = boxHeight;
  // Missing letters become spaces, which match no case, so an empty or unknown code ends up
  // centred at the bottom; "l" alone gives left and bottom.
  char first = code.empty() ? ' ' : code[0];
  char second = code.size() > 1 ? code[1] : ' ';
  if (first == 'l') {
    p.alignH = "left";
  } else if (first == 'r') {
    p.alignH = "right";
  } else {
    p.alignH = "center";
  }
  if (code == "t" || second == 't') {
    p.alignV = "top";
  } else if (code == "c" || second == 'c') {
    p.alignV = "center";
  } else {
    p.alignV = "bottom";
  }
  p.boxWidth = p.alignH == "center" ? (1 - 2 * kCentredSideRoom) * longer : sideWidth * longer;
  // The pivot sits on the edge the text aligns to, so a box of another width or height grows away
  // from its anchor.
  p.pivotX = p.alignH == "left" ? 0 : p.alignH == "right" ? p.boxWidth : p.boxWidth / 2;
  p.pivotY = p.alignV == "top" ? 0 : p.alignV == "bottom" ? p.boxHeight : p.boxHeight / 2;
  // With `longer` 2000 and `sideOffset` 0.4, a right-aligned box has its right edge at 1188 + 800
  // = 1988, a left-aligned one its left edge at 388.
  p.x = p.alignH == "center"  ? kCanvasCentre
        : p.alignH == "right" ? kCanvasCentre + sideOffset * longer
                              : kCanvasCentre - sideOffset * longer;
  p.y = p.alignV == "top" ? 0.05 * shorter : p.alignV == "center" ? 0.5 * shorter : 0.95 * shorter;
  return p;
}

}  // namespace pb
