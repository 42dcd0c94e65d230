// The icon drawing, built only from the illustration kit's vector shapes (paths and gradients),
// so the SVG written from it is as scalable as the pixel sizes are sharp.
#include "IconDrawing.h"

#include <cmath>
#include <initializer_list>

#include "Color.h"
#include "Shapes.h"

namespace pb::icon {

namespace {

using art::hex;
using art::Rgb;

// One page of the open book: from the spine at (256, top/bottom) out to the page's outer edge,
// its upper and lower edges bowed like paper lying open.
void pagePath(cairo_t* cr, double side) {
  const double spine = 256, outer = 256 + side * 170;
  cairo_move_to(cr, spine, 258);
  cairo_curve_to(cr, spine + side * 50, 222, outer - side * 60, 216, outer, 236);
  cairo_line_to(cr, outer, 392);
  cairo_curve_to(cr, outer - side * 60, 372, spine + side * 50, 380, spine, 414);
  cairo_close_path(cr);
}

// Lines of "text" on a page, as soft strokes that follow the page's bow.
void pageLines(cairo_t* cr, double side, Rgb ink) {
  for (int i = 0; i < 4; ++i) {
    const double y = 272 + i * 30;
    cairo_move_to(cr, 256 + side * 26, y + 4);
    cairo_curve_to(cr, 256 + side * 60, y - 12, 256 + side * 110, y - 14, 256 + side * 140, y - 6);
    art::strokeRound(cr, ink, 9, 0.35);
  }
}

// The kit's crescent bites with a clearing operator, which an SVG cannot express (cairo would
// embed a bitmap): here the bite is a clip, so the file stays vector. The bite is cut by winding
// against the surrounding rectangle rather than by the even-odd rule, which cairo does not carry
// into an SVG clip.
void moon(cairo_t* cr, double cx, double cy, double r, double ox, double oy, double r2, Rgb fill,
          double line) {
  cairo_save(cr);
  cairo_rectangle(cr, cx - r - line * 2, cy - r - line * 2, 2 * r + line * 4, 2 * r + line * 4);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx + ox, cy + oy, r2, 2 * M_PI, 0);
  cairo_clip(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  art::paint(cr, fill, line, 0.3);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_arc(cr, cx + ox, cy + oy, r2, 0, 2 * M_PI);
  art::strokeRound(cr, art::darker(fill), line);
  cairo_restore(cr);
}

void drawTile(cairo_t* cr) {
  art::rrectPath(cr, 24, 24, 464, 464, 104);
  art::paintVertical(cr, 24, hex(0x27307a), 488, hex(0x6a4fb5));
  art::glow(cr, 256, 330, 230, hex(0xfff2b8), 0.28);
}

// The moon and the stars keep to the top corners, clear of Mia's ears.
void drawSky(cairo_t* cr) {
  art::glow(cr, 404, 104, 84, hex(0xffe27a), 0.45);
  moon(cr, 404, 104, 46, 22, -16, 40, hex(0xffcf4a), 7);
  art::starPath(cr, 98, 104, 24, 5, 0.48, 0.1);
  art::paint(cr, hex(0xfff2b8), 5);
  art::starPath(cr, 142, 176, 13, 5, 0.48, -0.2);
  art::paint(cr, hex(0xfff2b8), 4);
}

// Mia, the mouse of the first book, as the shelf shows her: a round grey head with big pink-lined
// ears, her face drawn in few bold shapes so it still reads when the whole icon is 16 pixels.
struct Head {
  double cx, cy, r, line;
  bool whiskers;
};

const Rgb kFur = hex(0xa99a8e), kEarInside = hex(0xffa3c0), kMuzzle = hex(0xf9e3e6), kNose = hex(0xff6f9a),
          kEye = hex(0x2a2230);

void drawMia(cairo_t* cr, const Head& h) {
  for (double side : {-1.0, 1.0}) {
    const double ex = h.cx + side * h.r * 0.86, ey = h.cy - h.r * 0.78;
    art::blob(cr, ex, ey, h.r * 0.62, h.r * 0.62, kFur, h.line);
    art::blob(cr, ex, ey, h.r * 0.38, h.r * 0.38, kEarInside, 0);
  }
  art::blob(cr, h.cx, h.cy, h.r, h.r * 0.92, kFur, h.line);
  art::blob(cr, h.cx, h.cy + h.r * 0.38, h.r * 0.5, h.r * 0.36, kMuzzle, 0);
  for (double side : {-1.0, 1.0}) {
    const double x = h.cx + side * h.r * 0.36, y = h.cy - h.r * 0.08;
    art::blob(cr, x, y, h.r * 0.14, h.r * 0.18, kEye, 0);
    art::blob(cr, x - h.r * 0.04, y - h.r * 0.07, h.r * 0.05, h.r * 0.05, hex(0xffffff), 0);
    if (!h.whiskers) continue;
    for (double dy : {-0.06, 0.08}) {
      cairo_move_to(cr, h.cx + side * h.r * 0.42, h.cy + h.r * (0.3 + dy));
      cairo_line_to(cr, h.cx + side * h.r * 0.98, h.cy + h.r * (0.24 + dy * 2.2));
      art::strokeRound(cr, art::darker(kFur), h.line * 0.6);
    }
  }
  art::blob(cr, h.cx, h.cy + h.r * 0.24, h.r * 0.15, h.r * 0.11, kNose, 0);
  cairo_move_to(cr, h.cx - h.r * 0.18, h.cy + h.r * 0.46);
  cairo_curve_to(cr, h.cx - h.r * 0.08, h.cy + h.r * 0.56, h.cx + h.r * 0.08, h.cy + h.r * 0.56,
                 h.cx + h.r * 0.18, h.cy + h.r * 0.46);
  art::strokeRound(cr, kEye, h.line * 0.8);
}

// Her paws on the book's top edge, as if she were reading over it.
void drawPaws(cairo_t* cr) {
  for (double x : {204.0, 308.0}) art::blob(cr, x, 254, 26, 18, kFur, 7);
}

void drawBook(cairo_t* cr) {
  // The cover shows under the pages as a red rim.
  cairo_save(cr);
  cairo_translate(cr, 0, 18);
  cairo_move_to(cr, 256, 432);
  cairo_curve_to(cr, 200, 396, 130, 392, 70, 408);
  cairo_line_to(cr, 70, 246);
  cairo_line_to(cr, 442, 246);
  cairo_line_to(cr, 442, 408);
  cairo_curve_to(cr, 382, 392, 312, 396, 256, 432);
  cairo_close_path(cr);
  art::paint(cr, hex(0xd9574a), 10);
  cairo_restore(cr);
  for (double side : {-1.0, 1.0}) {
    pagePath(cr, side);
    art::paint(cr, hex(0xfff6e0), 10, 0.12);
    pageLines(cr, side, hex(0x6a4fb5));
  }
  cairo_move_to(cr, 256, 258);
  cairo_line_to(cr, 256, 414);
  art::strokeRound(cr, hex(0xb98a5a), 6);
}

}  // namespace

void drawIcon(cairo_t* cr, double pixels) {
  drawTile(cr);
  if (pixels < kFullDrawingFrom) {
    // At 16 to 24 pixels the book's pages, the sky and the whiskers blur into noise: Mia's head
    // alone, as large as the tile allows, with outlines thick enough to survive the scaling.
    drawMia(cr, {256, 300, 138, 22, false});
    return;
  }
  drawSky(cr);
  drawMia(cr, {256, 196, 86, 8, true});
  drawBook(cr);
  drawPaws(cr);
}

}  // namespace pb::icon
