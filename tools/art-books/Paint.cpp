// Drawing toolbox of the story pictures: colours, seeded randomness and outlined shapes.
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace pb::artbooks {

namespace {
// Draws picture pieces straight onto a cairo context: path helpers add shapes to the current path,
// and paint, paintUnion or paintFlat then consume it, so a new shape should start from an empty
// path. Scenery is stacked back to front, later pieces covering earlier ones, and the pieces that
// vary draw their numbers from a local Rng started with the caller's seed. Source colour, line
// width, caps and joins mostly stay changed on the context after a call, so helpers set what they
// depend on just before using it.
constexpr double kPi = 3.14159265358979323846;
}

// Reads 0xRRGGBB; the masks drop any bits above the lowest 24. For example 0xffa03a becomes
// 255/255, 160/255 and 58/255, about (1.0, 0.63, 0.23).
Rgb hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, so values outside that range run past the two
// colours.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// f is the share of brightness kept, so a smaller f is darker and 1 changes nothing. In lighter
// the factor runs the other way: it is the share of white mixed in, and 0 changes nothing.
Rgb darker(Rgb c, double f) {
  return {c.r * f, c.g * f, c.b * f};
}

Rgb lighter(Rgb c, double f) {
  return mix(c, {1, 1, 1}, f);
}

void setRgb(cairo_t* cr, Rgb c, double a) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Folds the name into the state byte by byte, xor first and then multiply, so the order of letters
// matters. The cast to unsigned char gives bytes above 127 the same result whether char is signed
// or not.
Rng::Rng(std::string_view name) : s_(1469598103934665603ull) {
  for (char ch : name) s_ = (s_ ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
}

// The state only moves on by a fixed odd step; the shifts and multiplications scramble a copy of
// it. Changing a constant, or adding a draw in the middle of a picture, changes what the later
// draws of that generator yield.
double Rng::next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result is at
  // least 0 and strictly below 1.
  return static_cast<double>(z >> 11) / 9007199254740992.0;
}

// A size of 300 gives 6.6. The limits take over below about 91, where the line stays at 2, and
// above about 409, where it stays at 9.
double lineFor(double size) {
  return std::clamp(size * 0.022, 2.0, 9.0);
}

// Scales a unit circle into the ellipse. The restore comes before any stroking, so the outline
// keeps an even width instead of being stretched along with the shape, while the path itself stays
// as built. The minimum of 0.01 avoids a zero scale, which would put the cairo context into an
// error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  // Without a new sub-path cairo would join the previous point to the start of the arc, which
  // would spoil shapes made of several ellipses.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void rrectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so that corners cannot overlap: a 40 by 20 box
  // asked for radius 15 gets 10, which makes its short ends half circles.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Takes its gradient from the bounds of the current path, so one call over several pieces shades
// them as a single body. With shade 0.22 the top is 22% of the way to white and the bottom keeps 1
// - 0.176 = 82.4% of the colour. The path is gone afterwards.
void paint(cairo_t* cr, Rgb fill, double line, double shade) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  // The axis leans right by a quarter of the width, so the light seems to come from the upper
  // left.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.25, y1);
  Rgb top = lighter(fill, shade);
  Rgb bot = darker(fill, 1 - shade * 0.8);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, fill.r, fill.g, fill.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
  cairo_set_source(cr, g);
  if (line > 0) {
    // The fill has to keep the path for the stroke that follows. The stroke is centred on the
    // edge, so half of the line lies over the fill.
    cairo_fill_preserve(cr);
    Rgb o = darker(fill, 0.55);
    setRgb(cr, o);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  // The context holds its own reference while the pattern is its source, so this only gives up the
  // one taken at creation.
  cairo_pattern_destroy(g);
}

// Strokes first and fills second, so the fill hides the lines where pieces overlap as well as the
// inner half of the outer line. That is why the width is doubled: for a line of 4 it strokes 8,
// and 4 stay visible outside the silhouette.
void paintUnion(cairo_t* cr, Rgb fill, double line, double shade) {
  // The stroke clears the current path, so a copy is kept and put back for the fill.
  cairo_path_t* p = cairo_copy_path(cr);
  setRgb(cr, darker(fill, 0.55));
  cairo_set_line_width(cr, line * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_append_path(cr, p);
  cairo_path_destroy(p);
  paint(cr, fill, 0, shade);
}

void paintFlat(cairo_t* cr, Rgb fill, double alpha) {
  setRgb(cr, fill, alpha);
  cairo_fill(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double line) {
  ellipsePath(cr, cx, cy, rx, ry);
  paint(cr, fill, line);
}

// Fades from alpha in the centre to 55% of it at 35% of the radius and to nothing at the rim, so
// no edge shows. The colour stays the same throughout and only the opacity falls.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Covers the whole picture opaquely, so it has to come before anything that should stay visible.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Adds two sine waves with random phase and frequency. Their weights 0.6 and 0.4 sum to 1, so the
// ridge stays within amp of baseY.
void hill(cairo_t* cr, double w, double h, double baseY, double amp, Rgb c, uint64_t seed, double line) {
  Rng r(seed);
  double p1 = r.range(0, 6.28), p2 = r.range(0, 6.28);
  double f1 = r.range(1.2, 2.2), f2 = r.range(2.5, 4.5);
  cairo_move_to(cr, -20, h + 20);
  // Runs 20 pixels past both sides and the bottom, which keeps the side and bottom outlines out of
  // the picture. Steps of 12 still place the last sample more than 8 pixels beyond w.
  for (double x = -20; x <= w + 20; x += 12) {
    double t = x / w;
    double y = baseY - amp * (0.6 * std::sin(t * kPi * f1 + p1) + 0.4 * std::sin(t * kPi * f2 + p2));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w + 20, h + 20);
  cairo_close_path(cr);
  paint(cr, c, line, 0.15);
}

void ground(cairo_t* cr, double w, double h, double y, Rgb c) {
  cairo_rectangle(cr, -10, y, w + 20, h - y + 10);
  paint(cr, c, 0, 0.12);
}

// The trunk ends at 0.62 of the height and the crown is centred at 0.68, so the crown, drawn
// later, hides the top of the trunk.
void tree(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk, uint64_t seed) {
  Rng r(seed);
  double tw = height * 0.11;
  double ln = lineFor(height * 0.5);
  cairo_move_to(cr, x - tw, groundY + 4);
  cairo_curve_to(cr, x - tw * 0.6, groundY - height * 0.3, x - tw * 0.5, groundY - height * 0.5, x - tw * 0.4,
                 groundY - height * 0.62);
  cairo_line_to(cr, x + tw * 0.4, groundY - height * 0.62);
  cairo_curve_to(cr, x + tw * 0.5, groundY - height * 0.5, x + tw * 0.6, groundY - height * 0.3, x + tw,
                 groundY + 4);
  cairo_close_path(cr);
  paint(cr, trunk, ln);
  double cy = groundY - height * 0.68;
  double R = height * 0.3;
  for (int i = 0; i < 6; i++) {
    // Six puffs 1.05 radians apart make 6.3, about one full turn, and the random shift keeps the
    // ring from looking regular.
    double a = i * 1.05 + r.range(-0.3, 0.3);
    double rr = R * r.range(0.55, 0.75);
    ellipsePath(cr, x + std::cos(a) * R * 0.55, cy + std::sin(a) * R * 0.45, rr, rr * 0.9);
  }
  // Fills the middle of the ring, and paintUnion then turns all seven ellipses into one outlined
  // crown.
  ellipsePath(cr, x, cy, R * 0.8, R * 0.75);
  paintUnion(cr, leaves, ln, 0.3);
  for (int i = 0; i < 5; i++) {
    glow(cr, x + r.range(-R, R) * 0.6, cy + r.range(-R, R) * 0.5 - R * 0.2, R * 0.25, lighter(leaves, 0.4),
         0.35);
  }
}

void pine(cairo_t* cr, double x, double groundY, double height, Rgb c) {
  double ln = lineFor(height * 0.4);
  cairo_rectangle(cr, x - height * 0.04, groundY - height * 0.15, height * 0.08, height * 0.17);
  paint(cr, hex(0x6b4a2f), ln);
  // Tiers go from the tip down, each wider and painted over the foot of the one above. For a
  // height of 200 they span 200 to 84, 156 to 56 and 112 to 28 above the ground, with half widths
  // of 36, 50 and 64.
  for (int i = 0; i < 3; i++) {
    double top = groundY - height * (1.0 - i * 0.22);
    double base = groundY - height * (0.42 - i * 0.14);
    double half = height * (0.18 + i * 0.07);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + half * 0.4, top + (base - top) * 0.5, x + half * 0.8, base - 10, x + half, base);
    cairo_curve_to(cr, x + half * 0.3, base + 8, x - half * 0.3, base + 8, x - half, base);
    cairo_curve_to(cr, x - half * 0.8, base - 10, x - half * 0.4, top + (base - top) * 0.5, x, top);
    cairo_close_path(cr);
    paint(cr, c, ln, 0.25);
  }
}

void palm(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk) {
  double ln = lineFor(height * 0.4);
  double topX = x + height * 0.12, topY = groundY - height * 0.8;
  cairo_move_to(cr, x - height * 0.05, groundY);
  cairo_curve_to(cr, x, groundY - height * 0.4, topX - height * 0.05, topY + height * 0.2,
                 topX - height * 0.02, topY);
  cairo_line_to(cr, topX + height * 0.03, topY);
  cairo_curve_to(cr, topX, topY + height * 0.2, x + height * 0.06, groundY - height * 0.4, x + height * 0.05,
                 groundY);
  cairo_close_path(cr);
  paint(cr, trunk, ln);
  for (int i = 0; i < 6; i++) {
    // Spreads the six leaves evenly around straight up, from -1.375 to +1.375 radians, about 79
    // degrees to each side.
    double a = -kPi / 2 + (i - 2.5) * 0.55;
    double L = height * 0.42;
    // Flattening the rise and adding 0.35 L pushes the tips down, while the midpoint below is
    // lifted a little, so the leaves arch and droop.
    double ex = topX + std::cos(a) * L, ey = topY + std::sin(a) * L * 0.6 + L * 0.35;
    double mx = topX + std::cos(a) * L * 0.5, my = topY + std::sin(a) * L * 0.5 - L * 0.1;
    // An offset at right angles to the leaf; adding it on one side and subtracting it on the other
    // gives the leaf its width.
    double nx = -std::sin(a) * L * 0.12, ny = std::cos(a) * L * 0.12;
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, mx + nx, my + ny, ex, ey, ex, ey);
    cairo_curve_to(cr, ex, ey, mx - nx, my - ny, topX, topY);
    cairo_close_path(cr);
    paint(cr, leaves, ln, 0.3);
  }
  for (int i = 0; i < 3; i++)
    blob(cr, topX - 12 + i * 12, topY + 10, height * 0.03, height * 0.03, hex(0x7a4b22), ln);
}

void bush(cairo_t* cr, double cx, double groundY, double w, double h, Rgb c, uint64_t seed) {
  Rng r(seed);
  int n = 5;
  for (int i = 0; i < n; i++) {
    double t = (i + 0.5) / n;
    double bx = cx - w / 2 + t * w;
    // The sine makes the middle lobe the largest: before the random factor it is 0.75 h, against
    // about 0.54 h at the ends. Each lobe's centre lies one radius above groundY, so its lowest
    // point touches the ground.
    double rr = h * (0.45 + 0.3 * std::sin(t * kPi)) * r.range(0.85, 1.1);
    ellipsePath(cr, bx, groundY - rr * 0.8, rr * 0.8, rr * 0.8);
  }
  // Closes the gaps between the lobes near the ground. cairo draws the rectangle in the same
  // direction as the ellipses, so under the winding rule their overlaps stay filled.
  cairo_rectangle(cr, cx - w / 2, groundY - h * 0.35, w, h * 0.35);
  paintUnion(cr, c, lineFor(h), 0.3);
  for (int i = 0; i < 4; i++)
    glow(cr, cx + r.range(-w, w) * 0.35, groundY - h * r.range(0.5, 0.9), h * 0.18, lighter(c, 0.45), 0.35);
}

void cloud(cairo_t* cr, double cx, double cy, double w, Rgb c, double alpha) {
  // paint has no opacity of its own, so the cloud is drawn opaque into a group and faded as a
  // whole at the end. The group also saves and restores the drawing state, so the fill rule set
  // below does not outlast it.
  cairo_push_group(cr);
  double h = w * 0.32;
  ellipsePath(cr, cx - w * 0.28, cy + h * 0.1, w * 0.22, h * 0.55);
  ellipsePath(cr, cx, cy - h * 0.2, w * 0.26, h * 0.8);
  ellipsePath(cr, cx + w * 0.27, cy + h * 0.05, w * 0.23, h * 0.6);
  ellipsePath(cr, cx, cy + h * 0.3, w * 0.45, h * 0.4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  paint(cr, c, 0, 0.25);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c, double line, double rot) {
  for (int i = 0; i < 10; i++) {
    // Ten corners 36 degrees apart alternate between the outer and inner radius. With rot 0 the
    // first points straight up, and as y grows downward a positive rot turns the star clockwise.
    double a = rot - kPi / 2 + i * kPi / 5;
    double rr = (i % 2 == 0) ? r : r * 0.48;
    double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  paint(cr, c, line, 0.3);
}

void starField(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha) {
  Rng r(seed);
  for (int i = 0; i < n; i++) {
    double x = r.range(0, w), y = r.range(0, h), s = r.range(1.5, 4.5);
    glow(cr, x, y, s * 4, hex(0xfff6d0), alpha * 0.35);
    setRgb(cr, hex(0xfffbe8), alpha);
    cairo_arc(cr, x, y, s, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void moon(cairo_t* cr, double cx, double cy, double r, bool face) {
  glow(cr, cx, cy, r * 2.6, hex(0xfff3c4), 0.35);
  blob(cr, cx, cy, r, r, hex(0xfff0b0), lineFor(r));
  blob(cr, cx - r * 0.35, cy + r * 0.3, r * 0.16, r * 0.13, hex(0xf0d890), 0);
  blob(cr, cx + r * 0.4, cy - r * 0.35, r * 0.1, r * 0.09, hex(0xf0d890), 0);
  if (face) {
    double ln = lineFor(r) * 0.8;
    setRgb(cr, hex(0x8a6a30));
    cairo_set_line_width(cr, ln);
    // With y growing downward these angles trace the lower part of a circle, so the eyes look
    // gently closed.
    cairo_arc(cr, cx - r * 0.32, cy - r * 0.05, r * 0.12, 0.2, kPi - 0.2);
    cairo_stroke(cr);
    cairo_arc(cr, cx + r * 0.32, cy - r * 0.05, r * 0.12, 0.2, kPi - 0.2);
    cairo_stroke(cr);
    // A closed smile uses the current source colour, here still the brown set for the eyes. The
    // cheeks come afterwards because glow replaces the source.
    smile(cr, cx, cy + r * 0.3, r * 0.4, ln, false);
    glow(cr, cx - r * 0.55, cy + r * 0.25, r * 0.18, hex(0xffa0a0), 0.5);
    glow(cr, cx + r * 0.55, cy + r * 0.25, r * 0.18, hex(0xffa0a0), 0.5);
  }
}

void sun(cairo_t* cr, double cx, double cy, double r, bool face) {
  glow(cr, cx, cy, r * 3, hex(0xfff0a0), 0.5);
  for (int i = 0; i < 12; i++) {
    double a = i * kPi / 6;
    cairo_move_to(cr, cx + std::cos(a - 0.12) * r * 1.1, cy + std::sin(a - 0.12) * r * 1.1);
    cairo_line_to(cr, cx + std::cos(a) * r * 1.5, cy + std::sin(a) * r * 1.5);
    cairo_line_to(cr, cx + std::cos(a + 0.12) * r * 1.1, cy + std::sin(a + 0.12) * r * 1.1);
    cairo_close_path(cr);
  }
  // All twelve rays share one path, so the gradient runs across the whole wreath rather than
  // starting anew in each ray.
  paint(cr, hex(0xffc93c), lineFor(r) * 0.7);
  blob(cr, cx, cy, r, r, hex(0xffd84a), lineFor(r));
  if (face) {
    double ln = lineFor(r) * 0.8;
    blob(cr, cx - r * 0.33, cy - r * 0.1, r * 0.09, r * 0.12, hex(0x5a3a10), 0);
    blob(cr, cx + r * 0.33, cy - r * 0.1, r * 0.09, r * 0.12, hex(0x5a3a10), 0);
    // Has to follow the eyes: blob replaces the source colour, and a closed smile does not set
    // one.
    setRgb(cr, hex(0x8a4a10));
    smile(cr, cx, cy + r * 0.25, r * 0.45, ln, false);
    glow(cr, cx - r * 0.55, cy + r * 0.2, r * 0.2, hex(0xff8080), 0.5);
    glow(cr, cx + r * 0.55, cy + r * 0.2, r * 0.2, hex(0xff8080), 0.5);
  }
}

void grass(cairo_t* cr, double w, double y0, double y1, int n, Rgb c, uint64_t seed) {
  Rng r(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; i++) {
    double x = r.range(0, w), y = r.range(y0, y1);
    // Tufts grow towards the bottom of the strip, from a factor of 0.6 at y0 to 1.6 at y1, which
    // suggests depth. The minimum of 1 avoids dividing by zero when y0 equals y1.
    double s = r.range(10, 22) * (0.6 + (y - y0) / std::max(1.0, y1 - y0));
    setRgb(cr, mix(c, darker(c, 0.7), r.next()), 0.9);
    cairo_set_line_width(cr, s * 0.18);
    // Three blades per tuft share one foot: k bends them left, straight up and right.
    for (int k = -1; k <= 1; k++) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + k * s * 0.2, y - s * 0.5, x + k * s * 0.5, y - s * 0.8, x + k * s * 0.6, y - s);
      cairo_stroke(cr);
    }
  }
}

void flowers(cairo_t* cr, double x0, double x1, double y0, double y1, int n, uint64_t seed, double size) {
  Rng r(seed);
  const Rgb cols[] = {hex(0xff7eb6), hex(0xffd23f), hex(0xffffff), hex(0xb388ff), hex(0xff8a5c)};
  for (int i = 0; i < n; i++) {
    double x = r.range(x0, x1), y = r.range(y0, y1);
    // Grows with y as in grass, here from 0.7 at y0 to 1.3 at y1, on top of the random variation.
    double s = size * r.range(0.7, 1.2) * (0.7 + 0.6 * (y - y0) / std::max(1.0, y1 - y0));
    // The bounds are inclusive and must match the five entries of cols.
    Rgb c = cols[r.irange(0, 4)];
    setRgb(cr, hex(0x3f8f3a));
    cairo_set_line_width(cr, s * 0.18);
    cairo_move_to(cr, x, y + s * 1.6);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);
    for (int k = 0; k < 5; k++) {
      double a = k * 2 * kPi / 5;
      ellipsePath(cr, x + std::cos(a) * s * 0.5, y + std::sin(a) * s * 0.5, s * 0.42, s * 0.42);
    }
    paint(cr, c, s * 0.12);
    blob(cr, x, y, s * 0.3, s * 0.3, hex(0xffb020), s * 0.1);
  }
}

void rain(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha) {
  Rng r(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; i++) {
    // Starts beyond the left and top edges because drops slant down to the right: one of length 70
    // ends 21 pixels further right and 70 lower, so those corners get rain too.
    double x = r.range(-100, w), y = r.range(-50, h);
    double len = r.range(30, 70);
    cairo_set_source_rgba(cr, 0.8, 0.88, 1.0, alpha * r.range(0.4, 1));
    cairo_set_line_width(cr, r.range(2, 4));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len * 0.3, y + len);
    cairo_stroke(cr);
  }
}

void bolt(cairo_t* cr, double x, double y, double len, uint64_t seed, double width) {
  Rng r(seed);
  std::vector<std::pair<double, double>> pts;
  double cx = x, cy = y;
  pts.push_back({cx, cy});
  int seg = 7;
  for (int i = 0; i < seg; i++) {
    // Each of the seven steps moves sideways by at most 12% of len, while the equal downward steps
    // bring the tip to y + len.
    cx += r.range(-len * 0.12, len * 0.12);
    cy += len / seg;
    pts.push_back({cx, cy});
  }
  // Draws the same points three times, from a wide faint halo to a thin opaque white core. A width
  // of 4 gives lines of 20, 8 and 3.2. The order matters, since a halo drawn last would tint the
  // core.
  for (int pass = 0; pass < 3; pass++) {
    double wd = width * (pass == 0 ? 5 : pass == 1 ? 2 : 0.8);
    double a = pass == 0 ? 0.18 : pass == 1 ? 0.5 : 1;
    cairo_set_source_rgba(cr, pass == 2 ? 1 : 0.85, pass == 2 ? 1 : 0.9, 1, a);
    cairo_set_line_width(cr, wd);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
    cairo_stroke(cr);
  }
}

void window(cairo_t* cr, double x, double y, double w, double h, bool lit, bool round) {
  double ln = lineFor(w * 1.5);
  if (round)
    ellipsePath(cr, x + w / 2, y + h / 2, w / 2, h / 2);
  else
    rrectPath(cr, x, y, w, h, w * 0.12);
  if (lit) {
    paint(cr, hex(0xffd66b), ln, 0.35);
  } else {
    paint(cr, hex(0x3b4a6b), ln, 0.2);
  }
  setRgb(cr, lit ? hex(0xb07a2a) : hex(0x22293d));
  cairo_set_line_width(cr, ln * 0.7);
  // The bars stop 3 pixels short of the edge so that they do not cross the frame.
  cairo_move_to(cr, x + w / 2, y + 3);
  cairo_line_to(cr, x + w / 2, y + h - 3);
  cairo_move_to(cr, x + 3, y + h / 2);
  cairo_line_to(cr, x + w - 3, y + h / 2);
  cairo_stroke(cr);
}

void house(cairo_t* cr, double x, double groundY, double w, double h, Rgb wall, Rgb roof, bool lit) {
  double ln = lineFor(w * 0.6);
  double wallH = h * 0.6;
  rrectPath(cr, x, groundY - wallH, w, wallH + 4, 6);
  paint(cr, wall, ln);
  // The roof reaches 10% past each wall and starts 6 pixels below the wall's top, so no gap shows
  // between them. With h = 200 the wall is 120 high and the ridge is at 200.
  cairo_move_to(cr, x - w * 0.1, groundY - wallH + 6);
  cairo_line_to(cr, x + w / 2, groundY - h);
  cairo_line_to(cr, x + w * 1.1, groundY - wallH + 6);
  cairo_close_path(cr);
  paint(cr, roof, ln);
  rrectPath(cr, x + w * 0.38, groundY - wallH * 0.55, w * 0.24, wallH * 0.55 + 2, w * 0.1);
  paint(cr, hex(0x8a5a3a), ln * 0.8);
  window(cr, x + w * 0.1, groundY - wallH * 0.8, w * 0.2, w * 0.2, lit, false);
  window(cr, x + w * 0.7, groundY - wallH * 0.8, w * 0.2, w * 0.2, lit, false);
}

void mountain(cairo_t* cr, double cx, double baseY, double w, double h, Rgb c, bool snow) {
  cairo_move_to(cr, cx - w / 2, baseY);
  // The second control point is level with the summit, so both flanks arrive there horizontally
  // and the peak is rounded.
  cairo_curve_to(cr, cx - w * 0.25, baseY - h * 0.5, cx - w * 0.08, baseY - h, cx, baseY - h);
  cairo_curve_to(cr, cx + w * 0.08, baseY - h, cx + w * 0.25, baseY - h * 0.5, cx + w / 2, baseY);
  cairo_close_path(cr);
  paint(cr, c, lineFor(h * 0.3), 0.2);
  if (snow) {
    cairo_move_to(cr, cx - w * 0.13, baseY - h * 0.72);
    cairo_curve_to(cr, cx - w * 0.06, baseY - h * 0.98, cx + w * 0.06, baseY - h * 0.98, cx + w * 0.13,
                   baseY - h * 0.72);
    // The lower edge of the snow zigzags between 0.78 h and 0.7 h.
    cairo_line_to(cr, cx + w * 0.05, baseY - h * 0.78);
    cairo_line_to(cr, cx, baseY - h * 0.7);
    cairo_line_to(cr, cx - w * 0.05, baseY - h * 0.78);
    cairo_close_path(cr);
    paint(cr, hex(0xf4f8ff), 0, 0.1);
  }
}

void rainbow(cairo_t* cr, double cx, double cy, double r, double band, double alpha) {
  const uint32_t cols[] = {0xff5a5a, 0xffa64d, 0xffe45c, 0x6ede6e, 0x5ab4ff, 0xa070ff};
  cairo_set_line_width(cr, band);
  for (int i = 0; i < 6; i++) {
    setRgb(cr, hex(cols[i]), alpha);
    // From pi to 2 pi is the upper half, as y grows downward. Each ring is one band further in, so
    // the stripes touch: r = 300 and band = 20 give radii from 300 down to 200. r has to exceed 5
    // * band for the innermost ring to exist.
    cairo_arc(cr, cx, cy, r - i * band, kPi, 2 * kPi);
    cairo_stroke(cr);
  }
}

void vignette(cairo_t* cr, double w, double h, double strength) {
  // Clear up to half the height from the centre, then darker outwards. In a 1600 by 900 picture
  // the radii are 450 and 992, and a corner, about 918 away, gets some 86% of strength. It darkens
  // what is already there, so it belongs after the scene.
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, h * 0.5, w / 2, h / 2, w * 0.62);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0, 0.1, strength);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// An open mouth brings its own colours, while a closed one is a single line in the current source
// colour. For w = 40 the open curve dips 18 pixels below cy and the closed one 10.5.
void smile(cairo_t* cr, double cx, double cy, double w, double line, bool open) {
  cairo_set_line_width(cr, line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (open) {
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 3, cy + w * 0.6, cx + w / 3, cy + w * 0.6, cx + w / 2, cy);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.45, 0.12, 0.15);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.25, 0.08, 0.08);
    cairo_stroke(cr);
    return;
  }
  cairo_move_to(cr, cx - w / 2, cy);
  cairo_curve_to(cr, cx - w / 4, cy + w * 0.35, cx + w / 4, cy + w * 0.35, cx + w / 2, cy);
  cairo_stroke(cr);
}

void eye(cairo_t* cr, double cx, double cy, double r, double open, double lx, double ly, Rgb iris) {
  double ln = std::max(1.5, r * 0.16);
  // A nearly closed eye becomes a sagging lid line, and gaze and iris are then ignored.
  if (open <= 0.05) {
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.12);
    cairo_set_line_width(cr, ln * 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy - r * 0.3, r * 0.8, 0.35, kPi - 0.35);
    cairo_stroke(cr);
    return;
  }
  ellipsePath(cr, cx, cy, r * 0.85, r * open);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.15, 0.1, 0.12);
  cairo_set_line_width(cr, ln);
  cairo_stroke(cr);
  // The vertical gaze shrinks with the opening, so the iris does not slide behind the lid of a
  // half-closed eye.
  double ix = cx + lx * r * 0.3, iy = cy + ly * r * 0.3 * open;
  // The clip trims the iris and pupil to the white when the eye is partly open. A clip can only be
  // narrowed, so the save and restore are needed to lift it again. At full sideways gaze the iris
  // reaches 0.3 r + 0.55 r = 0.85 r, exactly the edge of the white.
  cairo_save(cr);
  ellipsePath(cr, cx, cy, r * 0.85, r * open);
  cairo_clip(cr);
  blob(cr, ix, iy, r * 0.55, r * 0.6, iris, 0);
  blob(cr, ix, iy, r * 0.3, r * 0.34, hex(0x1a1018), 0);
  // The highlight moves with the iris but stays at its upper left whichever way the eye looks.
  blob(cr, ix - r * 0.2, iy - r * 0.25, r * 0.15, r * 0.15, hex(0xffffff), 0);
  cairo_restore(cr);
}

}  // namespace pb::artbooks
