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

void drawSky(cairo_t* cr) {
  art::glow(cr, 338, 138, 120, hex(0xffe27a), 0.45);
  moon(cr, 338, 138, 74, 34, -26, 64, hex(0xffcf4a), 8);
  art::starPath(cr, 150, 112, 30, 5, 0.48, 0.1);
  art::paint(cr, hex(0xfff2b8), 6);
  art::starPath(cr, 214, 186, 17, 5, 0.48, -0.2);
  art::paint(cr, hex(0xfff2b8), 5);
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

void drawIcon(cairo_t* cr) {
  drawTile(cr);
  drawSky(cr);
  drawBook(cr);
}

}  // namespace pb::icon
