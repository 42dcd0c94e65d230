// Arabic subtitle rows at a side of the screen. Rows flush to one edge leave the other ragged;
// for Latin the flush edge is where each row starts, but an Arabic row starts at its right, so
// the flush left edge of a left-placed line put every row's start at a different place. Arabic
// rows are centred on one another instead, as a centred line's are, and the block keeps its
// side: the box narrows to the widest row and stays pinned where the alignment code puts it.
#pragma once

namespace pb {

class Txt;
struct SubtitlePlacement;

class SubtitleBlock {
 public:
  // Narrows the label's box to its widest row and centres the rows in it when `placement` is at
  // a side; the placement's box and pivot follow. The rows are measured as they are laid out
  // now, at the size they were fitted to; the alignment change resets the field's leading, so
  // the rows are spaced again after it. False, with nothing changed, for a centred placement.
  static bool centreRowsAtSide(Txt& label, SubtitlePlacement& placement);
};

}  // namespace pb
