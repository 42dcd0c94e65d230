// Where a subtitle goes on the book canvas for an alignment code: its box, the alignment of the
// text inside the box, and the point of the box that sits at (x, y).
#pragma once

#include <string>

namespace pb {

struct SubtitlePlacement {
  // Share of the visible band left free at each end of a centred subtitle's box: rows that fill
  // the box keep 2 % of the screen clear at each side, with room for the glyphs' bearings.
  static constexpr double kCentredSideRoom = 0.025;

  std::string alignH;  // "left", "center", "right"
  std::string alignV;  // "top", "center", "bottom"
  double boxWidth = 0;
  double boxHeight = 360;
  double pivotX = 0;  // in the box
  double pivotY = 0;
  double x = 0;  // canvas units
  double y = 0;

  // `code` is the line's alignment code; `longer` the width of the band of the canvas that is
  // seen (the stage's longer side unless a window shows the whole canvas), `shorter` the
  // canvas height; `sideWidth`
  // the box width as a fraction of the longer side when not centred, `sideOffset` the distance
  // of a side-aligned box edge from the canvas centre as a fraction of the longer side;
  // `boxHeight` the height the label's rows need (360 unless a script needs more).
  static SubtitlePlacement forCode(const std::string& code, double longer, double shorter, double sideWidth,
                                   double sideOffset, double boxHeight = 360);
};

}  // namespace pb
