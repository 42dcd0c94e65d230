// The arrow-key tables of the home screen.
#include "app/views/home/HomeKeys.h"

namespace pb {

// Codes 92 to 100 form a grid of three columns, with 91 above it and 90 above that. Down from 91
// enters the grid at its middle column, 93, while up from any of the top row returns to 91.
std::optional<int> HomeKeys::gate(int code, int key) {
  switch (key) {
    case kUp:
      if (code == 91) return 90;
      if (code >= 92 && code <= 94) return 91;
      // One grid row is three codes, so up from 95 lands on 92.
      if (code >= 95 && code <= 100) return code - 3;
      break;
    case kDown:
      if (code == 90) return 91;
      if (code == 91) return 93;
      if (code >= 92 && code <= 97) return code + 3;
      break;
    case kLeft:
      // The left column, 92, 95 and 98, is missing here so that the focus stops at the edge
      // instead of wrapping to the row above.
      if (code == 91 || code == 93 || code == 94 || code == 96 || code == 97 || code == 99 || code == 100)
        return code - 1;
      break;
    case kRight:
      if (code == 90 || code == 92 || code == 93 || code == 95 || code == 96 || code == 98 || code == 99)
        return code + 1;
      break;
  }
  return std::nullopt;
}

std::optional<int> HomeKeys::settings(int code, int key, bool landscape) {
  // Answers with the same code rather than none, in both layouts.
  if (key == kUp && code == -10) return -10;
  // The recording row (-17) is the last in either layout; in landscape it spans both columns.
  if (!landscape) {
    // Codes fall going down the panel: in a single column, down from -12 gives -13 and up from it
    // gives -11.
    if (key == kUp && code <= -11 && code >= -17) return code + 1;
    if (key == kDown && code <= -10 && code >= -16) return code - 1;
    return std::nullopt;
  }
  switch (key) {
    case kDown:
      if (code == -10) return -11;
      // Two columns make a row two codes deep: -11 and -12 stand side by side, and down from -12
      // goes to -14.
      if (code <= -11 && code >= -14) return code - 2;
      if (code == -15 || code == -16) return -17;
      break;
    case kUp:
      if (code == -11 || code == -12) return -10;
      if (code <= -13 && code >= -16) return code + 2;
      // The way up from the spanning row leads to the left column, even if the focus came down
      // from -16.
      if (code == -17) return -15;
      break;
    case kRight:
      if (code == -11 || code == -13 || code == -15) return code - 1;
      break;
    case kLeft:
      if (code == -12 || code == -14 || code == -16) return code + 1;
      break;
  }
  return std::nullopt;
}

std::optional<int> HomeKeys::about(int code, int key) {
  (void)code;
  if (key == kUp) return 80;
  if (key == kDown) return 81;
  return std::nullopt;
}

// Slots 1 to 7 are a chain walked with up and down, with 0 before it and 8 after it. The cases
// hold the exceptions; those that break go on to the chain rule below, so down from 1 still gives
// 2.
std::optional<int> HomeKeys::shelf(int code, int key) {
  switch (code) {
    case -1:
      if (key == kLeft) return 0;
      if (key == kDown) return 1;
      return std::nullopt;
    case 0:
      if (key == kRight) return -1;
      if (key == kLeft || key == kDown) return 1;
      return std::nullopt;
    case 8:
      if (key == kLeft || key == kUp) return 7;
      return std::nullopt;
    case 1:
      if (key == kUp || key == kRight) return 0;
      break;
    case 6:
      if (key == kLeft) return 7;
      break;
    case 7:
      if (key == kRight) return 6;
      break;
  }
  if (code >= 1 && code <= 7) {
    if (key == kDown) return code + 1;
    if (key == kUp && code >= 2) return code - 1;
  }
  return std::nullopt;
}

std::optional<HomeKeys::Cell> HomeKeys::rows(Cell at, int key, int rows, int columns, bool rightToLeft) {
  const int onward = rightToLeft ? kLeft : kRight, backward = rightToLeft ? kRight : kLeft;
  // The back button is a row of its own: going up to it and down from it forgets the column.
  if (key == kUp && at.row > 0) return Cell{at.row - 1, at.row == 1 ? 0 : at.column};
  // `rows` leaves out the back button's row, so the last valid row index equals `rows` itself.
  if (key == kDown && at.row < rows) return Cell{at.row + 1, at.row == 0 ? 0 : at.column};
  if (at.row == 0) return std::nullopt;
  if (key == onward && at.column + 1 < columns) return Cell{at.row, at.column + 1};
  if (key == backward && at.column > 0) return Cell{at.row, at.column - 1};
  return std::nullopt;
}

std::string HomeKeys::slotView(int slot) {
  // Shelf order is not book order: slot 1 opens book5 and slot 5 opens book1.
  static const char* views[] = {"book5", "book6", "book4", "book2", "book1", "book3", "book7"};
  if (slot < 1 || slot > 7) return "";
  return views[slot - 1];
}

}  // namespace pb
