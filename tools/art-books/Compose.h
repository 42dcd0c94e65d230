// Small helpers the book composers share: painters for figures, crops of a background and
// soft ground under a standing figure.
#pragma once

#include <functional>
#include <utility>

#include "Figures.h"
#include "Registry.h"

namespace pb::artbooks {

constexpr double kCanvasW = 2376, kCanvasH = 1080;

using Scene = std::function<void(cairo_t* cr, double w, double h)>;

// A picture that shows exactly what `scene` shows at (x, y): it lies on its background layer at
// that point and changes only what the variant of the scene changes.
inline PaintFn cropOf(Scene scene, double x, double y) {
  return [scene = std::move(scene), x, y](cairo_t* cr, double, double) {
    cairo_translate(cr, -x, -y);
    scene(cr, kCanvasW, kCanvasH);
  };
}

// A figure filling the picture, feet on its bottom edge.
inline PaintFn figure(std::function<void(cairo_t*, Box)> f) {
  return [f = std::move(f)](cairo_t* cr, double w, double h) {
    f(cr, Box{w * 0.02, h * 0.02, w * 0.96, h * 0.97});
  };
}

// A soft contact shadow, so characters stand on the ground instead of floating.
inline void shadow(cairo_t* cr, double cx, double y, double rx) {
  cairo_save(cr);
  cairo_translate(cr, cx, y);
  cairo_scale(cr, 1, 0.22);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.15, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.15, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, rx, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

}  // namespace pb::artbooks
