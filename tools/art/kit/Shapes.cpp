// The kit's base shapes and its one fill-and-outline style.
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace pb::art {

// Outline width is 3.5% of the size, held between 1.5 and 9: a size of 100 gives 3.5, anything
// under about 43 stays at 1.5 and anything over about 257 at 9.
double lineFor(double size) {
  return std::clamp(size * 0.035, 1.5, 9.0);
}

// A unit circle is drawn under a scaled matrix. The restore comes before any stroke, so the path
// keeps its ellipse shape while a later outline has even width.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A zero scale would make the matrix singular and put the context in an error state, hence the
  // small floor.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void rrectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius can't exceed half the shorter side: 40 x 20 with r 15 is cut to 10, giving a
  // capsule. Neither w nor h may be negative, as clamp needs its upper bound at or above 0.
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r, int points, double inner, double rot) {
  int n = std::max(points, 3) * 2;
  // Rounded tips: corners are joined through short curves near each vertex.
  double xs[40], ys[40];
  // The arrays hold 40 vertices, two per point, so a star has at most 20 points.
  n = std::min(n, 40);
  for (int i = 0; i < n; ++i) {
    // Even vertices are tips, odd ones inner corners. Five points give n = 10 and steps of 36
    // degrees; the quarter turn back puts the first tip at the top when rot is 0.
    double a = rot - M_PI / 2 + i * M_PI / (n / 2);
    double rr = (i % 2 == 0) ? r : r * inner;
    xs[i] = cx + std::cos(a) * rr;
    ys[i] = cy + std::sin(a) * rr;
  }
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) {
    int p = (i + n - 1) % n, q = (i + 1) % n;
    // Share of each edge given up to the rounding curve; tips are rounded more than inner corners.
    double t = (i % 2 == 0) ? 0.18 : 0.08;
    double ax = xs[i] + (xs[p] - xs[i]) * t, ay = ys[i] + (ys[p] - ys[i]) * t;
    double bx = xs[i] + (xs[q] - xs[i]) * t, by = ys[i] + (ys[q] - ys[i]) * t;
    if (i == 0)
      cairo_move_to(cr, ax, ay);
    else
      cairo_line_to(cr, ax, ay);
    cairo_curve_to(cr, xs[i], ys[i], xs[i], ys[i], bx, by);
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
  cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
  cairo_close_path(cr);
}

void smoothClosedPath(cairo_t* cr, const double* xs, const double* ys, int n) {
  // With fewer than three points the current path is left as it was.
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, xs[0], ys[0]);
  for (int i = 0; i < n; ++i) {
    int i0 = (i + n - 1) % n, i1 = i, i2 = (i + 1) % n, i3 = (i + 2) % n;
    // Dividing the neighbours' difference by 6 turns Catmull-Rom tangents into Bezier control
    // points. Indices wrap, so with n = 4 the last segment (i = 3) uses points 2, 3, 0 and 1.
    double c1x = xs[i1] + (xs[i2] - xs[i0]) / 6, c1y = ys[i1] + (ys[i2] - ys[i0]) / 6;
    double c2x = xs[i2] - (xs[i3] - xs[i1]) / 6, c2y = ys[i2] - (ys[i3] - ys[i1]) / 6;
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, xs[i2], ys[i2]);
  }
  cairo_close_path(cr);
}

void paint(cairo_t* cr, Rgb fill, double line, double shade) {
  double x0, y0, x1, y1;
  // The gradient spans the path's bounds, so they must be read before the fill consumes the path.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.25, y1);
  Rgb top = lighter(fill, shade * 0.6), bottom = darker(fill, 1 - shade * 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, fill.r, fill.g, fill.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  if (line > 0) {
    // The path is kept for the stroke, which is centred on the edge and so reaches half of `line`
    // beyond the shape.
    cairo_fill_preserve(cr);
    setRgb(cr, darker(fill));
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_pattern_destroy(g);
}

void paintUnion(cairo_t* cr, Rgb fill, double line, double shade) {
  // The outline is stroked twice as wide under the fill, so the fill covers its inner half and
  // every inner edge between the pieces.
  cairo_path_t* p = cairo_copy_path(cr);
  // The stroke consumes the path, so the copy is put back for the fill. Pieces should wind the
  // same way, or overlaps can cancel out under the default winding rule.
  setRgb(cr, darker(fill));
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

void paintVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha) {
  // Cairo pads gradients by default, so parts of the path above y0 or below y1 take the nearer end
  // colour.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void paintRadial(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb edge, double a0, double a1) {
  // Beyond r the edge colour continues at opacity a1.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01));
  cairo_pattern_add_color_stop_rgba(g, 0, centre.r, centre.g, centre.b, a0);
  cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, a1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void strokeRound(cairo_t* cr, Rgb c, double width, double alpha) {
  setRgb(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double line) {
  ellipsePath(cr, cx, cy, rx, ry);
  paint(cr, fill, line);
}

void box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, double line) {
  rrectPath(cr, x, y, w, h, r);
  paint(cr, fill, line);
}

void crescent(cairo_t* cr, double cx, double cy, double r, double ox, double oy, double r2, Rgb fill,
              double line) {
  // Drawing goes into a temporary group so that the CLEAR below erases only this disc, not the
  // picture behind it.
  cairo_push_group(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  paint(cr, fill, 0, 0.3);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, cx + ox, cy + oy, r2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  if (line > 0) {
    // Each rim is stroked only where it bounds the crescent.
    cairo_save(cr);
    // Under the even-odd rule the rectangle minus the bite disc becomes the clip, so the outer rim
    // isn't drawn across the bite. The margin of twice `line` leaves room for the stroke.
    cairo_rectangle(cr, cx - r - line * 2, cy - r - line * 2, 2 * r + line * 4, 2 * r + line * 4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + ox, cy + oy, r2, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    strokeRound(cr, darker(fill), line);
    // Clips only ever shrink by intersection, so this one must be dropped before the next is set.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // Now the bite's rim shows only inside the main disc.
    cairo_clip(cr);
    cairo_arc(cr, cx + ox, cy + oy, r2, 0, 2 * M_PI);
    strokeRound(cr, darker(fill), line);
    cairo_restore(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01));
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  // At 35% of the radius opacity is already down to 55%, where a straight fade would have 65%,
  // giving a bright core and a long faint tail.
  cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void shine(cairo_t* cr, double cx, double cy, double r, double alpha) {
  ellipsePath(cr, cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.16);
  // Save and restore keep the caller's source colour; the path is still consumed.
  cairo_save(cr);
  setRgb(cr, {1, 1, 1}, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Squashing the axes turns both circle and gradient into an ellipse: rx 50 and ry 10 scale y by
  // 0.2. The fill must therefore happen before the restore, and ry must not be zero.
  cairo_scale(cr, 1, ry / std::max(rx, 0.01));
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.15, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.15, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

}  // namespace pb::art
