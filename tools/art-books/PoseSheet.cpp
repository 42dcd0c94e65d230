// The pose sheet: the fox, the young kangaroo, a child and the knight in every pose of the set.
#include "PoseSheet.h"

#include <cairo.h>

#include <functional>
#include <vector>

#include "Figures.h"

namespace pb::artbooks {

namespace {

constexpr int kCell = 200;
// Poses per line: each character's poses run over two lines.
constexpr int kColumns = 10;

using Wearer = std::function<void(cairo_t*, Box, Pose)>;

std::vector<Wearer> wearers() {
  return {
      [](cairo_t* cr, Box b, Pose p) { critter(cr, b, foxLook(), p, 1); },
      [](cairo_t* cr, Box b, Pose p) { critter(cr, b, kangarooLook(false), p, 1); },
      [](cairo_t* cr, Box b, Pose p) { kid(cr, b, adasLook(), p, 1); },
      [](cairo_t* cr, Box b, Pose p) { knight(cr, b, p, 1, false); },
  };
}

void cellBackground(cairo_t* cr, double x, double y, bool odd) {
  cairo_rectangle(cr, x, y, kCell, kCell);
  paintFlat(cr, odd ? hex(0xf4efe6) : hex(0xfbf8f2));
  // The ground line every standing figure's feet rest on.
  cairo_move_to(cr, x + 10, y + kCell * 0.9);
  cairo_line_to(cr, x + kCell - 10, y + kCell * 0.9);
  strokeRound(cr, hex(0xc9bfae), 2);
}

}  // namespace

bool writePoseSheet(const std::string& path) {
  const auto rows = wearers();
  const int linesPer = (static_cast<int>(kAllPoses.size()) + kColumns - 1) / kColumns;
  const int w = kCell * kColumns, h = kCell * linesPer * static_cast<int>(rows.size());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < kAllPoses.size(); ++c) {
      const int col = static_cast<int>(c) % kColumns,
                line = static_cast<int>(r) * linesPer + static_cast<int>(c) / kColumns;
      const double x = col * kCell, y = line * kCell;
      cellBackground(cr, x, y, (col + line) % 2 == 1);
      // A figure's ground lies 96% down its box: that is put on the cell's ground line.
      const double bh = kCell * 0.8;
      rows[r](cr, Box{x + kCell * 0.1, y + kCell * 0.9 - bh * 0.96, kCell * 0.8, bh}, kAllPoses[c]);
    }
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace pb::artbooks
