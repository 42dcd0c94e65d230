// Scenery pieces of the picture-book world: skies, hills, trees, houses, rooms, weather and the
// night sky. Sizes and positions are in pixels of the picture being drawn; `seed` varies a piece
// deterministically.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "Color.h"

namespace pb::art {

// Skies and light.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
void sun(cairo_t* cr, double cx, double cy, double r, bool face);
void moon(cairo_t* cr, double cx, double cy, double r, bool face);
// The round full moon of the stories, with craters and, when `face`, a kind sleepy face; its halo
// reaches 2.6 r, so a picture of it needs 2.6 r of room on every side.
void fullMoon(cairo_t* cr, double cx, double cy, double r, bool face);
void cloud(cairo_t* cr, double cx, double cy, double w, Rgb c, double alpha = 1);
void star(cairo_t* cr, double cx, double cy, double r, Rgb c, double line, double rot = 0);
// n small twinkling stars scattered over the w x h area (upper part denser).
void starField(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha = 1);
void rainbow(cairo_t* cr, double cx, double cy, double r, double band, double alpha);
// n slanted rain streaks over the area.
void rain(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha);
void snow(cairo_t* cr, double w, double h, int n, uint64_t seed, double alpha);
void bolt(cairo_t* cr, double x, double y, double len, uint64_t seed, double width);
// Darkens the edges; strength 0..1.
void vignette(cairo_t* cr, double w, double h, double strength);

// Land.
// A rolling hill line from left to right edge around baseY with amplitude amp, filled down to h.
void hill(cairo_t* cr, double w, double h, double baseY, double amp, Rgb c, uint64_t seed, double line);
void ground(cairo_t* cr, double w, double h, double y, Rgb c);
void mountain(cairo_t* cr, double cx, double baseY, double w, double h, Rgb c, bool snow);
void grass(cairo_t* cr, double w, double y0, double y1, int n, Rgb c, uint64_t seed);
void flowers(cairo_t* cr, double x0, double x1, double y0, double y1, int n, uint64_t seed, double size);
void water(cairo_t* cr, double x, double y, double w, double h, Rgb c, uint64_t seed);

// Plants.
void tree(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk, uint64_t seed);
void pine(cairo_t* cr, double x, double groundY, double height, Rgb c);
void palm(cairo_t* cr, double x, double groundY, double height, Rgb leaves, Rgb trunk);
void bush(cairo_t* cr, double cx, double groundY, double w, double h, Rgb c, uint64_t seed);

// Buildings and rooms.
void house(cairo_t* cr, double x, double groundY, double w, double h, Rgb wall, Rgb roof, bool lit);
void window(cairo_t* cr, double x, double y, double w, double h, bool lit, bool round);
void door(cairo_t* cr, double x, double y, double w, double h, Rgb c);
// An interior: wall with a soft pattern, floor below floorY, skirting board.
void room(cairo_t* cr, double w, double h, double floorY, Rgb wall, Rgb floor, uint64_t seed);
// Wooden plank shelf board from x to x + w at y, thickness t.
void shelfBoard(cairo_t* cr, double x, double y, double w, double t, Rgb wood);

// A hanging lamp: cord from (x, topY) down `cord` pixels, then a shade of width w.
// style 0 cone, 1 dome, 2 round paper lantern. lit draws the bulb glowing.
void lamp(cairo_t* cr, double x, double topY, double cord, double w, Rgb shade, int style, bool lit);

}  // namespace pb::art
