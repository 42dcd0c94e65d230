// Where the arrow keys move the home screen's focus code in each of its layers (parental gate,
// settings panel, about panel, bare shelf, the recording screens), and which story each shelf
// slot opens. Pure
// tables, so the remote-control paths can be read and checked in one place.
#pragma once

#include <optional>
#include <string>

namespace pb {

class HomeKeys {
 public:
  static constexpr int kEnter = 13;
  static constexpr int kLeft = 37;
  static constexpr int kUp = 38;
  static constexpr int kRight = 39;
  static constexpr int kDown = 40;

  // The new focus code after an arrow `key` on `code`; none when the key does nothing there.
  static std::optional<int> gate(int code, int key);
  static std::optional<int> settings(int code, int key, bool landscape);
  static std::optional<int> about(int code, int key);
  static std::optional<int> shelf(int code, int key);
  // A place in a panel laid out as rows of buttons under its back button: row 0 is the back
  // button alone, rows 1 and on hold `columns` buttons, column 0 first in the reading direction.
  struct Cell {
    int row = 0, column = 0;
    bool operator==(const Cell&) const = default;
  };
  // The new place after an arrow `key` in a panel of `rows` rows below its back button; in a
  // right-to-left language column 0 stands on the right, so left moves on to column 1.
  static std::optional<Cell> rows(Cell at, int key, int rows, int columns, bool rightToLeft);
  // The story view of shelf slot 1 to 7 ("book5", "book6", …); empty for other codes.
  static std::string slotView(int slot);
};

}  // namespace pb
