// Scenery pieces drawn in the kit's outlined, softly shaded style.
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Character.h"
#include "Random.h"
#include "Shapes.h"

namespace pb::art {

// Paints the backdrops and props of a picture straight onto a cairo context: sky, weather, land,
// plants, buildings and rooms. Nothing is kept here between calls. Pieces that scatter or vary
// things make their own Rng from a seed, so the same arguments repeat the same layout, and an
// added or reordered draw changes what follows it. Painting order is the layering, both inside a
// piece and between them, so a scene has to call its far pieces before its near ones.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  cairo_rectangle(cr, 0, 0, w, h);
  paintVertical(cr, 0, top, h, bottom);
}

void sun(cairo_t* cr, double cx, double cy, double r, bool withFace) {
  Rgb c = hex(0xffd23f);
  glow(cr, cx, cy, r * 2.4, hex(0xfff0a0), 0.55);
  // Twelve rays stand 30 degrees apart and run from 1.2 r to 1.55 r, which leaves a gap between
  // them and the disc.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_move_to(cr, cx + std::cos(a) * r * 1.2, cy + std::sin(a) * r * 1.2);
    cairo_line_to(cr, cx + std::cos(a) * r * 1.55, cy + std::sin(a) * r * 1.55);
    strokeRound(cr, hex(0xffb52e), r * 0.12);
  }
  blob(cr, cx, cy, r, r, c, lineFor(r * 2));
  if (withFace) {
    Face f;
    face(cr, cx, cy, r, f, Look{});
  }
}

void moon(cairo_t* cr, double cx, double cy, double r, bool withFace) {
  glow(cr, cx, cy, r * 2.2, hex(0xfff6c8), 0.35);
  crescent(cr, cx, cy, r, r * 0.45, -r * 0.25, r * 0.85, hex(0xfff1a8), lineFor(r * 2));
  if (withFace) {
    // An `open` of 0.05 is under the threshold of eye, so this draws a sleeping lid line. The
    // features sit left of cx, on the body of the crescent.
    eye(cr, cx - r * 0.55, cy - r * 0.05, r * 0.1, 0.05, 0, 0, hex(0x3b2b3f));
    mouth(cr, cx - r * 0.5, cy + r * 0.35, r * 0.25, 0.6, false, lineFor(r));
  }
}

void fullMoon(cairo_t* cr, double cx, double cy, double r, bool face) {
  glow(cr, cx, cy, r * 2.6, hex(0xfff3c4), 0.35);
  blob(cr, cx, cy, r, r, hex(0xfff0b0), lineFor(r));
  blob(cr, cx - r * 0.35, cy + r * 0.3, r * 0.16, r * 0.13, hex(0xf0d890), 0);
  blob(cr, cx + r * 0.4, cy - r * 0.35, r * 0.1, r * 0.09, hex(0xf0d890), 0);
  if (face) {
    double ln = lineFor(r) * 0.8;
    setRgb(cr, hex(0x8a6a30));
    cairo_set_line_width(cr, ln);
    // With y pointing down, angles from 0 to pi are the lower half of the circle, so these arcs
    // are sagging closed lids; the 0.2 trims both ends.
    cairo_arc(cr, cx - r * 0.32, cy - r * 0.05, r * 0.12, 0.2, M_PI - 0.2);
    cairo_stroke(cr);
    cairo_arc(cr, cx + r * 0.32, cy - r * 0.05, r * 0.12, 0.2, M_PI - 0.2);
    cairo_stroke(cr);
    smile(cr, cx, cy + r * 0.3, r * 0.4, ln, false);
    glow(cr, cx - r * 0.55, cy + r * 0.25, r * 0.18, hex(0xffa0a0), 0.5);
    glow(cr, cx + r * 0.55, cy + r * 0.25, r * 0.18, hex(0xffa0a0), 0.5);
  }
}

void cloud(cairo_t* cr, double cx, double cy, double w, Rgb c, double alpha) {
  double h = w * 0.42;
  // The group collects the cloud at full strength so that alpha is applied once at the end.
  // Painting translucent bumps directly would show darker patches where they overlap.
  cairo_push_group(cr);
  const double bumps[][3] = {
      {-0.32, 0.1, 0.22}, {-0.12, -0.12, 0.28}, {0.15, -0.08, 0.25}, {0.33, 0.1, 0.2}, {0.0, 0.14, 0.24}};
  // Each row holds an x offset, a y offset and a radius. For w = 100 the first bump is centred 32
  // left and 5.88 down, with radii 22 and 18.7.
  for (auto& b : bumps) ellipsePath(cr, cx + b[0] * w, cy + b[1] * h * 1.4, b[2] * w, b[2] * w * 0.85);
  paint(cr, c, lineFor(w) * 0.8, 0.3);
  // Inner outlines between bumps are covered by a second, borderless fill.
  for (auto& b : bumps)
    ellipsePath(cr, cx + b[0] * w, cy + b[1] * h * 1.4, b[2] * w - lineFor(w) * 0.45,
                b[2] * w * 0.85 - lineFor(w) * 0.45);
  paint(cr, c, 0, 0.3);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c, double line, double rot) {
  starPath(cr, cx, cy, r, 5, 0.5, rot);
  paint(cr, c, line, 0.35);
}

void starField(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    // The power crowds the stars towards the top: a draw of 0.5 gives 0.33 h, so about half of
    // them fall in the upper third.
    double x = rng.range(0, w), y = h * std::pow(rng.next(), 1.6);
    // Sizes grow with the picture above a width of 2000 and never shrink below it: at 4000 they
    // double.
    double r = rng.range(1.2, 3.2) * std::max(1.0, w / 2000);
    Rgb c = mix(hex(0xffffff), hex(0xfff1a8), rng.next());
    // About one star in eight is a glowing four-pointed one. The round branch draws one more
    // number for its brightness, so changing this chance also moves the stars that follow.
    if (rng.chance(0.12)) {
      glow(cr, x, y, r * 5, c, 0.35 * alpha);
      starPath(cr, x, y, r * 2.6, 4, 0.35, 0);
      paintFlat(cr, c, alpha);
    } else {
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      paintFlat(cr, c, alpha * rng.range(0.5, 1));
    }
  }
}

void rainbow(cairo_t* cr, double cx, double cy, double r, double band, double alpha) {
  const uint32_t cols[] = {0xff5b5b, 0xffa04a, 0xffe15a, 0x7fd46a, 0x5ab4f0, 0x8a7ae0};
  for (int i = 0; i < 6; ++i) {
    // The arc from pi to 2 pi is the upper half, since y points down. Radii step inwards by one
    // band: r = 300 and band = 20 give 300 down to 200, so r has to exceed five bands.
    cairo_arc(cr, cx, cy, r - i * band, M_PI, 2 * M_PI);
    // The slight extra width makes neighbouring bands overlap and closes hairline gaps between
    // them.
    strokeRound(cr, hex(cols[i]), band * 1.02, alpha);
  }
}

void rain(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    // Drops may start left of and above the picture because they fall to the right by a quarter of
    // their length; otherwise those edges would look bare. The draws sit in separate declarators,
    // which run in order; as arguments of one call their order would be up to the compiler and the
    // picture could differ.
    double x = rng.range(-0.1 * w, w), y = rng.range(-40, h),
           len = rng.range(18, 42) * std::max(1.0, h / 1080);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len * 0.25, y + len);
    strokeRound(cr, hex(0xcfe6ff), std::max(1.5, len * 0.08), alpha * rng.range(0.5, 1));
  }
}

void snow(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    // Flake radii are plain units and, unlike the stars and raindrops, do not grow with the
    // picture.
    double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(2, 6);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    paintFlat(cr, hex(0xffffff), alpha * rng.range(0.6, 1));
  }
}

void bolt(cairo_t* cr, double x, double y, double len, uint64_t seed, double width) {
  Rng rng(seed);
  std::vector<double> xs{x}, ys{y};
  int seg = 7;
  for (int i = 1; i <= seg; ++i) {
    // x is a random walk, each step moving at most 0.12 len from the last point, while y advances
    // in equal steps. The tip therefore ends exactly len below the start but may drift sideways.
    xs.push_back(xs.back() + rng.range(-len * 0.12, len * 0.12));
    ys.push_back(y + len * i / seg);
  }
  // The points are fixed beforehand so that both passes follow the same zigzag: a wide translucent
  // halo, then the white core.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, xs[0], ys[0]);
    for (size_t i = 1; i < xs.size(); ++i) cairo_line_to(cr, xs[i], ys[i]);
    if (pass == 0)
      strokeRound(cr, hex(0xfff3a0), width * 3, 0.35);
    else
      strokeRound(cr, hex(0xffffff), width);
  }
}

void vignette(cairo_t* cr, double w, double h, double strength) {
  // Half the diagonal puts full strength exactly in the corners. At 1920 x 1080 the radius is
  // about 1101, and the middle stays clear out to about 496.
  double r = std::hypot(w, h) / 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.45, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.08, 0.04, 0.12, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.08, 0.04, 0.12, strength);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context took its own reference in cairo_set_source, so dropping this one does not free a
  // pattern still in use.
  cairo_pattern_destroy(g);
}

void hill(cairo_t* cr, double w, double h, double baseY, double amp, Rgb c, uint64_t seed, double line) {
  Rng rng(seed);
  // Two sine waves, one slow and one faster, get random frequencies and phases; the seed decides
  // the whole ridge.
  double p1 = rng.range(0.6, 1.6), p2 = rng.range(1.8, 3.2), o1 = rng.range(0, 6.28), o2 = rng.range(0, 6.28);
  // The outline runs `line` beyond the left, right and bottom edges, so its border shows along the
  // ridge but not around the picture.
  cairo_move_to(cr, -line, h + line);
  int steps = 64;
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps, x = t * (w + 2 * line) - line;
    // The weights add up to 1, so the ridge stays within amp of baseY in both directions.
    double y = baseY - amp * (0.65 * std::sin(t * M_PI * p1 + o1) + 0.35 * std::sin(t * M_PI * p2 + o2));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w + line, h + line);
  cairo_close_path(cr);
  paint(cr, c, line, 0.25);
}

void ground(cairo_t* cr, double w, double h, double y, Rgb c) {
  cairo_rectangle(cr, 0, y, w, h - y);
  paintVertical(cr, y, lighter(c, 0.1), h, darker(c, 0.85));
}

void mountain(cairo_t* cr, double cx, double baseY, double w, double h, Rgb c, bool withSnow) {
  double line = lineFor(w) * 0.8;
  cairo_move_to(cr, cx - w / 2, baseY);
  // The control points next to the summit are level with it, which rounds the peak instead of
  // leaving a spike.
  cairo_curve_to(cr, cx - w * 0.2, baseY - h * 0.6, cx - w * 0.08, baseY - h, cx, baseY - h);
  cairo_curve_to(cr, cx + w * 0.08, baseY - h, cx + w * 0.2, baseY - h * 0.6, cx + w / 2, baseY);
  cairo_close_path(cr);
  paint(cr, c, line, 0.3);
  if (withSnow) {
    cairo_move_to(cr, cx - w * 0.13, baseY - h * 0.72);
    cairo_curve_to(cr, cx - w * 0.07, baseY - h * 0.98, cx + w * 0.07, baseY - h * 0.98, cx + w * 0.13,
                   baseY - h * 0.72);
    // The lower edge of the snow goes back in steps of 0.78, 0.7 and 0.78 h, giving a jagged rim.
    cairo_line_to(cr, cx + w * 0.06, baseY - h * 0.78);
    cairo_line_to(cr, cx, baseY - h * 0.7);
    cairo_line_to(cr, cx - w * 0.06, baseY - h * 0.78);
    cairo_close_path(cr);
    paint(cr, hex(0xffffff), line * 0.7, 0.1);
  }
}

void grass(cairo_t* cr, double w, double y0, double y1, int n, Rgb c, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    double x = rng.range(0, w), y = rng.range(y0, y1), len = rng.range(10, 24) * std::max(1.0, w / 2376);
    double lean = rng.range(-0.4, 0.4);
    cairo_move_to(cr, x, y);
    // The blade leaves the root straight up and bends later; lean is a share of its length, so
    // longer blades bend further sideways.
    cairo_curve_to(cr, x, y - len * 0.5, x + lean * len, y - len * 0.8, x + lean * len * 1.3, y - len);
    // A random blend between a darker and a lighter tone of c keeps the blades apart from each
    // other.
    strokeRound(cr, mix(darker(c, 0.8), lighter(c, 0.2), rng.next()), std::max(1.5, len * 0.14));
  }
}

void flowers(cairo_t* cr, double x0, double x1, double y0, double y1, int n, uint64_t seed, double size) {
  Rng rng(seed);
  const uint32_t cols[] = {0xff6f91, 0xffd23f, 0xffffff, 0xb48cff, 0xff8c42};
  for (int i = 0; i < n; ++i) {
    double x = rng.range(x0, x1), y = rng.range(y0, y1), s = size * rng.range(0.7, 1.2);
    // irange includes its upper end, so 4 is the last index of the five colours and has to follow
    // the array's size.
    Rgb c = hex(cols[rng.irange(0, 4)]);
    // The stem is drawn first, so the petals and the centre cover its top.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + s * 1.6);
    strokeRound(cr, hex(0x4f9a45), s * 0.18);
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * M_PI / 5;
      ellipsePath(cr, x + std::cos(a) * s * 0.55, y + std::sin(a) * s * 0.55, s * 0.42, s * 0.42);
    }
    paint(cr, c, s * 0.08, 0.15);
    blob(cr, x, y, s * 0.3, s * 0.3, hex(0xffc22e), s * 0.06);
  }
}

void water(cairo_t* cr, double x, double y, double w, double h, Rgb c, uint64_t seed) {
  cairo_rectangle(cr, x, y, w, h);
  paintVertical(cr, y, lighter(c, 0.2), y + h, darker(c, 0.8));
  Rng rng(seed);
  // The number of ripples grows with the area, and the 6 keeps small pools from being empty: 900 x
  // 500 gives 56.
  int n = static_cast<int>(w * h / 9000) + 6;
  for (int i = 0; i < n; ++i) {
    // Ripples start at least 6 below the surface because their curve rises by almost 4 and the
    // stroke adds 1.5, which keeps them inside the water.
    double wx = rng.range(x, x + w), wy = rng.range(y + 6, y + h), l = rng.range(20, 60);
    cairo_move_to(cr, wx, wy);
    cairo_curve_to(cr, wx + l * 0.25, wy - 5, wx + l * 0.5, wy - 5, wx + l * 0.75, wy);
    strokeRound(cr, lighter(c, 0.6), 3, 0.6);
  }
}

void tree(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk, uint64_t seed) {
  Rng rng(seed);
  double line = lineFor(height * 0.5);
  double tw = height * 0.12;
  cairo_move_to(cr, x - tw * 0.6, groundY);
  cairo_curve_to(cr, x - tw * 0.4, groundY - height * 0.3, x - tw * 0.5, groundY - height * 0.5, x - tw * 0.3,
                 groundY - height * 0.6);
  cairo_line_to(cr, x + tw * 0.3, groundY - height * 0.6);
  cairo_curve_to(cr, x + tw * 0.5, groundY - height * 0.5, x + tw * 0.4, groundY - height * 0.3, x + tw * 0.6,
                 groundY);
  cairo_close_path(cr);
  paint(cr, trunk, line);
  // The crown's centre is at 0.68 of the height and its lower part reaches below the trunk's top
  // at 0.6, so the crown, painted later, hides the cut end.
  double cy = groundY - height * 0.68, r = height * 0.3;
  const int n = 7;
  double xs[n], ys[n];
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * M_PI / n;
    // Seven points around an ellipse are each pushed in or out by up to 12 percent, then joined by
    // a smooth closed curve, which gives the crown its uneven outline.
    double rr = r * rng.range(0.88, 1.12);
    xs[i] = x + std::cos(a) * rr * 1.05;
    ys[i] = cy + std::sin(a) * rr * 0.95;
  }
  smoothClosedPath(cr, xs, ys, n);
  paint(cr, leaves, line, 0.35);
  for (int i = 0; i < 4; ++i) {
    double bx = x + rng.range(-r * 0.5, r * 0.5), by = cy + rng.range(-r * 0.5, r * 0.4);
    // These angles cover most of the upper half circle, so the marks read as lit tufts of leaves.
    cairo_arc(cr, bx, by, r * 0.2, M_PI * 1.1, M_PI * 1.9);
    strokeRound(cr, lighter(leaves, 0.3), line * 0.8, 0.7);
  }
}

void pine(cairo_t* cr, double x, double groundY, double height, Rgb c) {
  double line = lineFor(height * 0.5);
  cairo_rectangle(cr, x - height * 0.04, groundY - height * 0.18, height * 0.08, height * 0.18);
  paint(cr, hex(0x8a5a3a), line);
  for (int i = 0; i < 3; ++i) {
    // Tiers go from the bottom up, and each covers the tip of the one below. For height 100 the
    // bases lie 12, 37 and 62 above the ground, the tips 54, 79 and 104, and the half widths
    // shrink from 30 to 23 and 16.
    double base = groundY - height * (0.12 + i * 0.25), top = base - height * 0.42,
           hw = height * (0.3 - i * 0.07);
    cairo_move_to(cr, x - hw, base);
    cairo_curve_to(cr, x - hw * 0.5, base - height * 0.06, x - hw * 0.2, top + height * 0.05, x, top);
    cairo_curve_to(cr, x + hw * 0.2, top + height * 0.05, x + hw * 0.5, base - height * 0.06, x + hw, base);
    cairo_curve_to(cr, x + hw * 0.4, base + height * 0.03, x - hw * 0.4, base + height * 0.03, x - hw, base);
    cairo_close_path(cr);
    paint(cr, c, line, 0.3);
  }
}

void palm(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk) {
  double line = lineFor(height * 0.5);
  double topX = x + height * 0.15, topY = groundY - height;
  cairo_move_to(cr, x - height * 0.05, groundY);
  cairo_curve_to(cr, x, groundY - height * 0.5, topX - height * 0.06, topY + height * 0.2,
                 topX - height * 0.03, topY);
  cairo_line_to(cr, topX + height * 0.03, topY);
  cairo_curve_to(cr, topX, topY + height * 0.2, x + height * 0.08, groundY - height * 0.5, x + height * 0.05,
                 groundY);
  cairo_close_path(cr);
  paint(cr, trunk, line);
  for (int i = 0; i < 6; ++i) {
    // Six leaves fan over the upper half circle from left to right; the extra 0.1 on odd ones
    // breaks the symmetry.
    double a = -M_PI + i * M_PI / 5 + (i % 2) * 0.1;
    // The constant 0.12 of the height lowers the tips, so the outermost leaves droop below the
    // crown.
    double ex = topX + std::cos(a) * height * 0.42, ey = topY + std::sin(a) * height * 0.25 + height * 0.12;
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, topX + std::cos(a) * height * 0.2, topY - height * 0.12, ex, ey - height * 0.08, ex,
                   ey);
    cairo_curve_to(cr, ex - std::cos(a) * height * 0.1, ey - height * 0.02,
                   topX + std::cos(a) * height * 0.15, topY - height * 0.02, topX, topY);
    paint(cr, leaves, line * 0.8);
  }
}

void bush(cairo_t* cr, double cx, double groundY, double w, double h, Rgb c, uint64_t seed) {
  Rng rng(seed);
  double line = lineFor(w * 0.6);
  cairo_push_group(cr);
  int n = 4;
  for (int i = 0; i < n; ++i) {
    // The bumps are spread evenly over 0.7 w, and the division by n - 1 needs at least two of
    // them.
    double bx = cx - w * 0.35 + i * w * 0.7 / (n - 1), r = h * rng.range(0.45, 0.6);
    ellipsePath(cr, bx, groundY - r * 0.9, r * 1.05, r);
  }
  paint(cr, c, line, 0.3);
  for (int i = 0; i < n; ++i) {
    // The second, borderless fill covers the outlines between bumps. Its radius uses 0.45, the
    // lower end of the random range, less the line width, so the outer outline survives whatever
    // was drawn.
    double bx = cx - w * 0.35 + i * w * 0.7 / (n - 1), r = h * 0.45;
    ellipsePath(cr, bx, groundY - r * 0.9, r - line, r * 0.9 - line);
  }
  paint(cr, c, 0, 0.3);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void window(cairo_t* cr, double x, double y, double w, double h, bool lit, bool round) {
  double line = lineFor(std::max(w, h));
  Rgb glass = lit ? hex(0xffe28a) : hex(0x9fd0f0);
  // The glow goes first so that it lies around the pane and not over it.
  if (lit) glow(cr, x + w / 2, y + h / 2, std::max(w, h), hex(0xffe9a0), 0.35);
  if (round)
    ellipsePath(cr, x + w / 2, y + h / 2, w / 2, h / 2);
  else
    rrectPath(cr, x, y, w, h, std::min(w, h) * 0.12);
  paint(cr, glass, line * 1.4, 0.3);
  // Both bars form one path and stop one line width short of the edges, leaving the frame clear of
  // their ends.
  cairo_move_to(cr, x + w / 2, y + line);
  cairo_line_to(cr, x + w / 2, y + h - line);
  cairo_move_to(cr, x + line, y + h / 2);
  cairo_line_to(cr, x + w - line, y + h / 2);
  strokeRound(cr, darker(glass, 0.55), line);
}

void door(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  double line = lineFor(h);
  cairo_move_to(cr, x, y + h);
  // The side stops w / 2 below the top, where a half circle of that radius takes over; the door
  // therefore has to be taller than half its width.
  cairo_line_to(cr, x, y + w / 2);
  cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  paint(cr, c, line);
  blob(cr, x + w * 0.78, y + h * 0.58, w * 0.07, w * 0.07, hex(0xffd23f), line * 0.5);
}

void house(cairo_t* cr, double x, double groundY, double w, double h, Rgb wall, Rgb roof, bool lit) {
  double line = lineFor(w * 0.6);
  // h counts the roof: walls take the lower 60 percent and the ridge is at groundY - h.
  double wallH = h * 0.6, top = groundY - wallH;
  rrectPath(cr, x, top, w, wallH, w * 0.03);
  paint(cr, wall, line);
  // The eaves stick out by a tenth of w on both sides and sit one line width below the wall's top,
  // so the roof covers the wall's upper outline.
  cairo_move_to(cr, x - w * 0.1, top + line);
  cairo_line_to(cr, x + w / 2, groundY - h);
  cairo_line_to(cr, x + w * 1.1, top + line);
  cairo_close_path(cr);
  paint(cr, roof, line, 0.3);
  // The door's height is measured up from groundY, so its foot stays on the ground whatever h is.
  door(cr, x + w * 0.4, groundY - wallH * 0.6, w * 0.2, wallH * 0.6, hex(0x9a5a34));
  window(cr, x + w * 0.1, top + wallH * 0.2, w * 0.2, wallH * 0.3, lit, false);
  window(cr, x + w * 0.7, top + wallH * 0.2, w * 0.2, wallH * 0.3, lit, false);
}

void room(cairo_t* cr, double w, double h, double floorY, Rgb wall, Rgb floor, uint64_t seed) {
  cairo_rectangle(cr, 0, 0, w, floorY);
  paintVertical(cr, 0, darker(wall, 0.9), floorY, wall);
  Rng rng(seed);
  // Wallpaper of small dots in a lighter tone keeps large walls from looking empty.
  for (double yy = 30; yy < floorY - 20; yy += 60)
    for (double xx = 30 + (static_cast<int>(yy / 60) % 2) * 30; xx < w; xx += 60) {
      // Rows alternate between starting at 30 and 60: yy = 30 gives a row index of 0, yy = 90
      // gives 1. The small sideways shift makes the grid less rigid.
      cairo_arc(cr, xx + rng.range(-3, 3), yy, 5, 0, 2 * M_PI);
      paintFlat(cr, lighter(wall, 0.35), 0.6);
    }
  cairo_rectangle(cr, 0, floorY, w, h - floorY);
  paintVertical(cr, floorY, floor, h, darker(floor, 0.8));
  // The board lines lean right as they go up, so they begin far left of the picture to fill the
  // floor's left side as well.
  for (double xx = -h; xx < w; xx += 140) {
    cairo_move_to(cr, xx, h);
    cairo_line_to(cr, xx + (h - floorY) * 0.5 + 70, floorY);
    strokeRound(cr, darker(floor, 0.85), 2, 0.5);
  }
  // The skirting board comes last and spans 16 above to 6 below floorY, hiding the seam between
  // wall and floor.
  cairo_rectangle(cr, 0, floorY - 16, w, 22);
  paint(cr, darker(wall, 0.75), 3);
}

void shelfBoard(cairo_t* cr, double x, double y, double w, double t, Rgb wood) {
  double line = lineFor(t * 3);
  rrectPath(cr, x, y, w, t, t * 0.25);
  paint(cr, wood, line, 0.35);
  cairo_move_to(cr, x + t * 0.5, y + t * 0.35);
  cairo_line_to(cr, x + w - t * 0.5, y + t * 0.35);
  strokeRound(cr, lighter(wood, 0.35), line * 0.6, 0.7);
  // Shadow under the front edge.
  rrectPath(cr, x + t * 0.2, y + t, w - t * 0.4, t * 0.45, t * 0.2);
  // The shadow hangs below the board itself: with t = 20 it ends 29 below y, so a shelf needs that
  // room beneath it.
  paintVertical(cr, y + t, hex(0x2a1820), y + t * 1.45, hex(0x2a1820), 0.25);
}

void lamp(cairo_t* cr, double x, double topY, double cord, double w, Rgb shade, int style, bool lit) {
  double line = lineFor(w);
  cairo_move_to(cr, x, topY);
  cairo_line_to(cr, x, topY + cord);
  strokeRound(cr, hex(0x4a3a3a), std::max(2.0, w * 0.04));
  double y = topY + cord;
  // The glow is painted before the shade and bulb, so it shines from behind them.
  if (lit) glow(cr, x, y + w * 0.45, w * 1.2, hex(0xfff0b0), 0.5);
  if (style == 0) {
    cairo_move_to(cr, x - w * 0.14, y);
    cairo_line_to(cr, x + w * 0.14, y);
    cairo_line_to(cr, x + w * 0.5, y + w * 0.5);
    cairo_curve_to(cr, x + w * 0.2, y + w * 0.56, x - w * 0.2, y + w * 0.56, x - w * 0.5, y + w * 0.5);
    cairo_close_path(cr);
    paint(cr, shade, line, 0.35);
    // The bulb is drawn over this flared shade and peeps out under its rim.
    blob(cr, x, y + w * 0.52, w * 0.14, w * 0.1, lit ? hex(0xfff6c0) : hex(0xeeeeee), line * 0.6);
  } else if (style == 1) {
    // Here the bulb comes before the dome, whose flat rim then hides the bulb's upper part.
    blob(cr, x, y + w * 0.55, w * 0.14, w * 0.12, lit ? hex(0xfff6c0) : hex(0xeeeeee), line * 0.6);
    cairo_move_to(cr, x - w * 0.5, y + w * 0.5);
    cairo_curve_to(cr, x - w * 0.5, y + w * 0.05, x + w * 0.5, y + w * 0.05, x + w * 0.5, y + w * 0.5);
    cairo_close_path(cr);
    paint(cr, shade, line, 0.35);
  } else {
    cairo_rectangle(cr, x - w * 0.12, y, w * 0.24, w * 0.08);
    paint(cr, hex(0x6a4a3a), line * 0.6);
    ellipsePath(cr, x, y + w * 0.5, w * 0.5, w * 0.44);
    // The lantern has no visible bulb, so being lit is shown by tinting the shade itself.
    paint(cr, lit ? mix(shade, hex(0xfff0b0), 0.45) : shade, line, 0.25);
    for (int i = -1; i <= 1; ++i) {
      cairo_arc(cr, x, y + w * 0.5 + i * w * 0.15, w * 0.5, M_PI * 1.05, M_PI * 1.95);
    }
    strokeRound(cr, darker(shade, 0.8), line * 0.5, 0.5);
    cairo_rectangle(cr, x - w * 0.12, y + w * 0.9, w * 0.24, w * 0.07);
    paint(cr, hex(0x6a4a3a), line * 0.6);
  }
}

}  // namespace pb::art
