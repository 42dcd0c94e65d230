// Buttons, icons, switches, stars and focus frames of the interface.
#include <algorithm>
#include <cmath>

#include "Drawings.h"
#include "Scenery.h"
#include "Shapes.h"

namespace pb::artui {

namespace {

// Draws the interface controls as cairo shapes, with most measures taken from the picture's width
// and height so they scale with it. Each draw function works from back to front, usually shadow,
// body, rim and highlight, because later paint covers earlier paint. The icon helpers only build a
// path on the context; paintIcon then rims and fills it, which uses the path up. Nothing is kept
// between calls, and the draw functions return true in every case.
const art::Rgb kInk = art::hex(0x3b2b3f);

// A white icon shape with a soft dark rim, readable on the dark panels and on the shelf.
void paintIcon(cairo_t* cr, double line) {
  // Save and restore keep the line width, join and colour from leaking to the caller. The path is
  // not part of that saved state, so the shape built before the call is still there to paint.
  cairo_save(cr);
  art::setRgb(cr, kInk, 0.9);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path must survive for the fill below. The white then covers the inner half of the stroke,
  // so a line of 7 shows about 3.5 of rim outside the shape.
  cairo_stroke_preserve(cr);
  art::setRgb(cr, art::hex(0xffffff));
  cairo_fill(cr);
  cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, art::Rgb fill) {
  art::groundShadow(cr, cx, cy + r * 0.9, r * 0.8, r * 0.16, 0.35);
  art::blob(cr, cx, cy, r, r, fill, std::max(4.0, r * 0.07));
  // Angles run clockwise on screen because y points down, so 1.1 to 1.6 pi is an arc over the
  // upper left, where the highlight sits.
  cairo_arc(cr, cx, cy, r * 0.82, M_PI * 1.1, M_PI * 1.6);
  art::strokeRound(cr, art::hex(0xffffff), r * 0.07, 0.55);
}

void gear(cairo_t* cr, double cx, double cy, double r) {
  int teeth = 8;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    // Four points per tooth: i / 4 is the tooth (whole division) and i % 4 the quarter within it.
    // For i = 5 that is 1.25 * 45 - 11.25 = 45 degrees, and as i % 4 is 1 the point lies on the
    // outer radius.
    double a = (i / 4 + (i % 4) * 0.25) * 2 * M_PI / teeth - M_PI / teeth * 0.5;
    double rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.76;
    double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  // Without a new sub-path cairo would join the outline to the start of the hole with a line.
  cairo_new_sub_path(cr);
  // Runs against the direction of the outline, so under cairo's default winding rule the middle
  // stays an unfilled hole.
  cairo_arc_negative(cr, cx, cy, r * 0.32, 2 * M_PI, 0);
  paintIcon(cr, r * 0.14);
}

void house(cairo_t* cr, double cx, double cy, double s) {
  // One closed outline, roof first; the door is a notch in the bottom edge, so the button colour
  // shows through it.
  cairo_move_to(cr, cx - s * 0.62, cy - s * 0.02);
  cairo_line_to(cr, cx, cy - s * 0.6);
  cairo_line_to(cr, cx + s * 0.62, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.44, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.44, cy + s * 0.5);
  cairo_line_to(cr, cx + s * 0.14, cy + s * 0.5);
  cairo_line_to(cr, cx + s * 0.14, cy + s * 0.18);
  cairo_line_to(cr, cx - s * 0.14, cy + s * 0.18);
  cairo_line_to(cr, cx - s * 0.14, cy + s * 0.5);
  cairo_line_to(cr, cx - s * 0.44, cy + s * 0.5);
  cairo_line_to(cr, cx - s * 0.44, cy - s * 0.02);
  cairo_close_path(cr);
  paintIcon(cr, s * 0.1);
}

}  // namespace

bool drawStripSlice(cairo_t* cr, int w, int h, char slice, int cap, uint32_t fillHex) {
  art::Rgb fill = art::hex(fillHex);
  // At h = 100 the line is 4.5, the body runs from 4.5 to 90.1 and the corner radius becomes 42.8,
  // half the body's height, which gives fully round ends.
  double line = std::max(4.0, h * 0.045), r = h / 2.0 - line;
  double top = line, bottom = h - line * 2.2;  // room below for the drop shadow
  double x0, x1;
  // An open side runs cap + 20 past the picture, so its rounded corners are cut off and only
  // straight edges reach the joint. This holds while the corner radius is no more than cap + 20.
  // Any letter other than L or R gives a centre slice.
  if (slice == 'L') {
    x0 = line;
    x1 = w + cap + 20;
  } else if (slice == 'R') {
    x0 = -cap - 20;
    x1 = w - line;
  } else {
    x0 = -cap - 20;
    x1 = w + cap + 20;
  }
  double rr = std::min(r, (bottom - top) / 2);
  // Shadow, body, rim, top highlight: all depend on y only, so slices join seamlessly.
  art::rrectPath(cr, x0, top + line * 1.4, x1 - x0, bottom - top, rr);
  art::paintFlat(cr, art::hex(0x2a1830), 0.35);
  art::rrectPath(cr, x0, top, x1 - x0, bottom - top, rr);
  art::paintVertical(cr, top, art::lighter(fill, 0.25), bottom, art::darker(fill, 0.88));
  art::rrectPath(cr, x0, top, x1 - x0, bottom - top, rr);
  art::strokeRound(cr, art::darker(fill, 0.6), line);
  double hy = top + (bottom - top) * 0.2;
  // At a rounded end the highlight starts 0.7 of the radius in; at an open side it is held to 5
  // pixels beyond the edge, so its end stays out of sight and the line carries on into the next
  // slice.
  cairo_move_to(cr, std::max(x0 + rr * 0.7, -5.0), hy);
  cairo_line_to(cr, std::min(x1 - rr * 0.7, w + 5.0), hy);
  art::strokeRound(cr, art::hex(0xffffff), (bottom - top) * 0.07, 0.5);
  return true;
}

bool drawRoundIcon(cairo_t* cr, int w, int h, const std::string& which) {
  // The centre is raised by 3% of the height to leave room for the shadow: at 100 x 100 the disc
  // spans 4 to 90.
  double cx = w / 2.0, cy = h / 2.0 - h * 0.03, r = std::min(w, h) * 0.43;
  if (which == "btnSettings") {
    roundButton(cr, cx, cy, r, art::hex(0x8a6ad8));
    gear(cr, cx, cy, r * 0.6);
  } else if (which == "btnInfo") {
    roundButton(cr, cx, cy, r, art::hex(0x4aa8e8));
    // Kept small: the language button reuses this picture with a flag over its centre.
    art::blob(cr, cx, cy - r * 0.36, r * 0.12, r * 0.12, art::hex(0xffffff), 0);
    art::rrectPath(cr, cx - r * 0.1, cy - r * 0.14, r * 0.2, r * 0.58, r * 0.08);
    paintIcon(cr, r * 0.06);
    cairo_arc(cr, cx, cy - r * 0.36, r * 0.12, 0, 2 * M_PI);
    paintIcon(cr, r * 0.06);
  } else if (which == "btnBack") {
    roundButton(cr, cx, cy, r, art::hex(0xff8a4a));
    double s = r * 0.55;
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.8);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.85, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.85, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.8);
    cairo_close_path(cr);
    paintIcon(cr, r * 0.08);
  } else if (which == "btnHome") {
    roundButton(cr, cx, cy, r, art::hex(0xff8a4a));
    // The house reaches 0.6 up but only 0.5 down from its centre, so it is moved down a little to
    // look centred.
    house(cr, cx, cy + r * 0.05, r * 0.85);
  } else if (which == "btnResume") {
    roundButton(cr, cx, cy, r, art::hex(0x4cbf5a));
    double s = r * 0.5;
    // The triangle reaches further right than left, which brings its centre of mass close to cx.
    cairo_move_to(cr, cx - s * 0.6, cy - s);
    cairo_line_to(cr, cx + s, cy);
    cairo_line_to(cr, cx - s * 0.6, cy + s);
    cairo_close_path(cr);
    paintIcon(cr, r * 0.1);
  }
  return true;
}

bool drawFocusFrame(cairo_t* cr, int w, int h, double radius, double line) {
  art::Rgb blue = art::hex(0x3cb4ff);
  // Three faint strokes, 3.4, 2.6 and 1.8 lines wide, overlap most near the frame, so the glow
  // fades outwards.
  for (int i = 3; i >= 1; --i) {
    art::rrectPath(cr, line * 1.5, line * 1.5, w - line * 3, h - line * 3, radius);
    art::strokeRound(cr, blue, line * (1 + i * 0.8), 0.12);
  }
  art::rrectPath(cr, line * 1.5, line * 1.5, w - line * 3, h - line * 3, radius);
  art::strokeRound(cr, art::hex(0xbfe8ff), line);
  art::rrectPath(cr, line * 1.5, line * 1.5, w - line * 3, h - line * 3, radius);
  art::paintFlat(cr, blue, 0.08);
  return true;
}

bool drawSwitchTrack(cairo_t* cr, int w, int h, bool on) {
  art::Rgb c = on ? art::hex(0x5ccf6a) : art::hex(0x8d86a0);
  double line = 4;
  art::rrectPath(cr, line, line, w - 2 * line, h - 2 * line, (h - 2 * line) / 2);
  // Dark above and light below, the reverse of the button strips, makes the track look sunken.
  art::paintVertical(cr, line, art::darker(c, 0.85), h - line, art::lighter(c, 0.15));
  art::rrectPath(cr, line, line, w - 2 * line, h - 2 * line, (h - 2 * line) / 2);
  art::strokeRound(cr, art::darker(c, 0.6), line);
  return true;
}

bool drawSwitchKnob(cairo_t* cr, int w, int h, bool on) {
  // The knob's centre sits 4 above the picture's centre: the shadow below it fills the rest.
  double cx = w / 2.0, cy = h / 2.0 - 4, r = w / 2.0 - 5;
  art::groundShadow(cr, cx, cy + r * 0.75, r * 0.9, r * 0.3, 0.4);
  art::blob(cr, cx, cy, r, r, on ? art::hex(0xffffff) : art::hex(0xe4e0ec), 4);
  art::shine(cr, cx, cy, r, 0.6);
  // The tick marks the on state by shape as well as by colour.
  if (on) {
    cairo_move_to(cr, cx - r * 0.35, cy);
    cairo_line_to(cr, cx - r * 0.05, cy + r * 0.3);
    cairo_line_to(cr, cx + r * 0.4, cy - r * 0.3);
    art::strokeRound(cr, art::hex(0x4cbf5a), r * 0.18);
  }
  return true;
}

bool drawStar(cairo_t* cr, int w, int h, bool on) {
  double cx = w / 2.0, cy = h / 2.0 + 2, r = std::min(w, h) / 2.0 - 5;
  if (on) {
    art::glow(cr, cx, cy, r * 1.05, art::hex(0xfff0a0), 0.4);
    art::star(cr, cx, cy, r * 0.95, art::hex(0xffcf2a), 4.5);
    art::shine(cr, cx, cy, r * 0.7, 0.55);
  } else {
    // Same centre and radius as the lit star, so the two pictures can replace each other without a
    // jump.
    art::starPath(cr, cx, cy, r * 0.95, 5, 0.5, 0);
    art::paintFlat(cr, art::hex(0xffffff), 0.12);
    art::starPath(cr, cx, cy, r * 0.95, 5, 0.5, 0);
    art::strokeRound(cr, art::hex(0xd8d0e8), 4, 0.7);
  }
  return true;
}

bool drawAlignIcon(cairo_t* cr, int w, int h, int align) {
  art::box(cr, 6, 6, w - 12, h - 16, 18, art::hex(0xfff3c4), 4);
  const double lens[] = {0.62, 0.42, 0.56, 0.36};
  double x0 = w * 0.22, x1 = w * 0.78, span = x1 - x0;
  for (int i = 0; i < 4; ++i) {
    // Dividing by the largest entry makes the first line fill the whole span. At w = 100 the span
    // is 56 and the second line is 37.9 long, starting at 22 (left), 31 (centred) or 40.1 (right).
    double len = span * lens[i] / 0.62, y = h * 0.26 + i * h * 0.14;
    double sx = align == 0 ? x0 : align == 1 ? (w - len) / 2 : x1 - len;
    cairo_move_to(cr, sx, y);
    cairo_line_to(cr, sx + len, y);
    art::strokeRound(cr, kInk, h * 0.07);
  }
  return true;
}

bool drawShareIcon(cairo_t* cr, int w, int h) {
  double s = std::min(w, h);
  double ax = w * 0.72, ay = h * 0.24, bx = w * 0.28, by = h * 0.5, cx = w * 0.72, cy = h * 0.76;
  // The wide dark pass goes first and the narrower white one over it, leaving a rim of 0.03 s on
  // each side.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, cx, cy);
    art::strokeRound(cr, pass ? art::hex(0xffffff) : kInk, pass ? s * 0.07 : s * 0.13);
  }
  // The dots come last to cover the ends and the bend of the lines.
  for (auto [x, y] : {std::pair{ax, ay}, {bx, by}, {cx, cy}}) {
    cairo_arc(cr, x, y, s * 0.13, 0, 2 * M_PI);
    paintIcon(cr, s * 0.05);
  }
  return true;
}

bool drawNextIcon(cairo_t* cr, int w, int h) {
  double s = std::min(w, h);
  // The chevron is an open line, which a fill would close into a triangle, so it gets its rim from
  // two strokes instead of paintIcon.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, w * 0.38, h * 0.22);
    cairo_line_to(cr, w * 0.66, h * 0.5);
    cairo_line_to(cr, w * 0.38, h * 0.78);
    art::strokeRound(cr, pass ? art::hex(0xffffff) : kInk, pass ? s * 0.12 : s * 0.2, pass ? 1 : 0.8);
  }
  return true;
}

bool drawAskIcon(cairo_t* cr, int w, int h) {
  double s = std::min(w, h);
  cairo_move_to(cr, w * 0.14, h * 0.38);
  cairo_line_to(cr, w * 0.3, h * 0.38);
  cairo_line_to(cr, w * 0.5, h * 0.2);
  cairo_line_to(cr, w * 0.5, h * 0.8);
  cairo_line_to(cr, w * 0.3, h * 0.62);
  cairo_line_to(cr, w * 0.14, h * 0.62);
  cairo_close_path(cr);
  art::paint(cr, art::hex(0x8a6ad8), s * 0.05);
  for (int i = 0; i < 2; ++i) {
    // Sound waves centred on the horn's mouth, 56 degrees up and down from straight right, with
    // radii 0.18 s and 0.33 s.
    cairo_arc(cr, w * 0.5, h * 0.5, s * (0.18 + i * 0.15), -M_PI / 3.2, M_PI / 3.2);
    art::strokeRound(cr, art::darker(art::hex(0x8a6ad8), 0.7), s * 0.07);
  }
  return true;
}

}  // namespace pb::artui
