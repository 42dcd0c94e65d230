// Hanging lamps of the shelf, their lights and the rising light particles.
#include <cmath>

#include "Drawings.h"
#include "Scenery.h"
#include "Shapes.h"

namespace pb::artui {

namespace {

const art::Rgb kWarm = art::hex(0xffe6a0);

// A downward cone of warm light whose top edge (topW wide) lies at y = top.
void cone(cairo_t* cr, double w, double h, double top, double topW, double alpha) {
  double cx = w / 2;
  cairo_move_to(cr, cx - topW / 2, top);
  cairo_line_to(cr, cx + topW / 2, top);
  cairo_line_to(cr, w * 0.98, h);
  cairo_line_to(cr, w * 0.02, h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, kWarm.r, kWarm.g, kWarm.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.5, kWarm.r, kWarm.g, kWarm.b, alpha * 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, kWarm.r, kWarm.g, kWarm.b, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

bool drawLampBody(cairo_t* cr, int w, int, int nr) {
  double cx = w / 2.0;
  switch (nr) {
    case 1:
      art::lamp(cr, cx, 0, 300, 130, art::hex(0xe8604a), 0, false);
      break;
    case 2:
      art::lamp(cr, cx, 0, 180, 110, art::hex(0x4ab0a0), 1, true);
      break;
    default:
      art::lamp(cr, cx, 0, 56, 80, art::hex(0xff9a5a), 2, false);
      break;
  }
  return true;
}

bool drawLampLight(cairo_t* cr, int w, int h, int nr) {
  double cx = w / 2.0;
  if (nr == 1 || nr == 3) {
    // Hung right under the body: the glow of the bulb, then the cone.
    art::glow(cr, cx, 0, w * 0.3, kWarm, 0.9);
    cone(cr, w, h, 0, nr == 1 ? 110 : 70, 0.45);
  } else {
    // Shelf-painted lamps: the bulb lies 88 below the hanging point.
    art::glow(cr, cx, 88, w * 0.42, kWarm, 0.85);
    cone(cr, w, h, 80, 90, 0.4);
    art::blob(cr, cx, 88, 13, 10, art::hex(0xfffbe0), 0);
  }
  return true;
}

bool drawSkylight(cairo_t* cr, int w, int h, int nr) {
  double cx = w / 2.0;
  if (nr == 1) {
    art::glow(cr, cx, h / 2.0, w / 2.0, art::hex(0xfff2b0), 0.8);
    art::blob(cr, cx, h / 2.0, w * 0.12, w * 0.12, art::hex(0xfffdf0), 0);
  } else {
    art::glow(cr, cx, h * 0.55, w / 2.0, art::hex(0xc8e8ff), 0.7);
    art::starPath(cr, cx, h * 0.55, w * 0.36, 4, 0.3, 0);
    art::paintFlat(cr, art::hex(0xffffff), 0.95);
  }
  return true;
}

void paintShelfLamp(cairo_t* cr, double x, double y, int nr) {
  // Brass hook the lamp hangs from.
  art::blob(cr, x, y, 9, 6, art::hex(0xd9a93a), 3);
  const uint32_t shades[] = {0xf2c14e, 0, 0, 0, 0x7a9ae8, 0xe87aa8, 0x8ad06a};
  art::lamp(cr, x, y, 40, 90, art::hex(shades[nr % 7]), 0, true);
}

}  // namespace pb::artui
