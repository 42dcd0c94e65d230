// Drawing toolbox of the story pictures: colours, seeded randomness and the friendly outlined
// shapes and scenery pieces every book is composed from.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace pb::artbooks {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb hex(uint32_t v);
Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double f = 0.62);
Rgb lighter(Rgb c, double f = 0.35);
void setRgb(cairo_t* cr, Rgb c, double a = 1);

// Deterministic generator (splitmix64), so a picture looks the same on every build.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  explicit Rng(std::string_view name);
  double next();
  double range(double a, double b) { return a + (b - a) * next(); }
  int irange(int a, int b) { return a + static_cast<int>(next() * (b - a + 1)) % (b - a + 1); }

 private:
  uint64_t s_;
};

// Line width of outlines for a shape of the given size, so small and big things share one look.
double lineFor(double size);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void rrectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a top-lit gradient of `fill` and outlines it in a darker tone.
void paint(cairo_t* cr, Rgb fill, double line, double shade = 0.22);
void paintFlat(cairo_t* cr, Rgb fill, double alpha = 1);
// Like paint, for a path made of overlapping pieces: only the outer silhouette gets an outline.
void paintUnion(cairo_t* cr, Rgb fill, double line, double shade = 0.25);
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double line);
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// Scenery. Sizes in pixels of the picture being drawn.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
void hill(cairo_t* cr, double w, double h, double baseY, double amp, Rgb c, uint64_t seed, double line);
void ground(cairo_t* cr, double w, double h, double y, Rgb c);
void tree(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk, uint64_t seed);
void pine(cairo_t* cr, double x, double groundY, double height, Rgb c);
void palm(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk);
void bush(cairo_t* cr, double cx, double groundY, double w, double h, Rgb c, uint64_t seed);
void cloud(cairo_t* cr, double cx, double cy, double w, Rgb c, double alpha = 1);
void star(cairo_t* cr, double cx, double cy, double r, Rgb c, double line, double rot = 0);
void starField(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha = 1);
void moon(cairo_t* cr, double cx, double cy, double r, bool face);
void sun(cairo_t* cr, double cx, double cy, double r, bool face);
void grass(cairo_t* cr, double w, double y0, double y1, int n, Rgb c, uint64_t seed);
void flowers(cairo_t* cr, double x0, double x1, double y0, double y1, int n, uint64_t seed, double size);
void rain(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha);
void bolt(cairo_t* cr, double x, double y, double len, uint64_t seed, double width);
void house(cairo_t* cr, double x, double groundY, double w, double h, Rgb wall, Rgb roof, bool lit);
void window(cairo_t* cr, double x, double y, double w, double h, bool lit, bool round);
void mountain(cairo_t* cr, double cx, double baseY, double w, double h, Rgb c, bool snow);
void rainbow(cairo_t* cr, double cx, double cy, double r, double band, double alpha);
void vignette(cairo_t* cr, double w, double h, double strength);
void smile(cairo_t* cr, double cx, double cy, double w, double line, bool open);
// An eye: white, iris and highlight; `open` 0 closed (a lid line) to 1; (lx, ly) the gaze in -1..1.
void eye(cairo_t* cr, double cx, double cy, double r, double open, double lx, double ly, Rgb iris);

}  // namespace pb::artbooks
