// Small helpers the book composers share: painters for figures, crops of a background and
// soft ground under a standing figure.
#pragma once

#include <algorithm>
#include <cstdint>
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

// Fades whatever the drawing left near the picture's border to nothing over `margin` pixels, so
// a glow or a halo reaching the border ends softly instead of in a straight line on the scene.
inline void fadeEdges(cairo_t* cr, double margin) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  if (!data || margin <= 0) return;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    double dy = std::min(y + 0.5, h - y - 0.5);
    for (int x = 0; x < w; ++x) {
      double d = std::min({static_cast<double>(x) + 0.5, w - x - 0.5, dy});
      if (d >= margin) continue;
      // Premultiplied pixels: every channel scales with the coverage.
      double f = d / margin;
      uint32_t p = row[x], out = 0;
      for (int c = 0; c < 32; c += 8) out |= static_cast<uint32_t>(((p >> c) & 255) * f + 0.5) << c;
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(s);
}

// A picture drawn by `paint` with its border faded (fadeEdges), `margin` a share of its smaller side.
inline PaintFn softEdged(PaintFn paint, double margin = 0.12) {
  return [paint = std::move(paint), margin](cairo_t* cr, double w, double h) {
    paint(cr, w, h);
    fadeEdges(cr, std::min(w, h) * margin);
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
