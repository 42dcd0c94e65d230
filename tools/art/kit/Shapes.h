// The kit's drawing style: soft gradients, rounded shapes outlined in a darker tone of their fill,
// gentle top-lit shading. Every picture is built from these so all of them look alike.
#pragma once

#include <cairo.h>

#include "Color.h"

namespace pb::art {

// Outline width for a shape of the given size (its larger side, in pixels), so small and big
// things share one look.
double lineFor(double size);

// Paths (they only build the current path).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void rrectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A five- (or n-) pointed star with rounded tips; inner radius ratio ~0.5.
void starPath(cairo_t* cr, double cx, double cy, double r, int points = 5, double inner = 0.5,
              double rot = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A closed smooth curve through the points (Catmull-Rom), xs/ys of n points.
void smoothClosedPath(cairo_t* cr, const double* xs, const double* ys, int n);

// Fills the current path with a top-lit gradient of `fill` (shade 0 flat .. 1 strong) and
// outlines it in a darker tone with width `line` (0 for none). Clears the path.
void paint(cairo_t* cr, Rgb fill, double line, double shade = 0.22);
// Like paint, for a path made of overlapping pieces (a cloud of leaves, a body with a head):
// only the outer silhouette gets an outline, no seams where the pieces overlap. Clears the path.
void paintUnion(cairo_t* cr, Rgb fill, double line, double shade = 0.25);
// Fills the current path with one colour and clears it.
void paintFlat(cairo_t* cr, Rgb fill, double alpha = 1);
// Fills the current path with a vertical gradient from top colour (at y0) to bottom (at y1).
void paintVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1);
// Fills the current path with a radial gradient, centre colour to edge colour.
void paintRadial(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb edge, double a0 = 1,
                 double a1 = 1);
// Strokes the current path with round caps and joins, and clears it.
void strokeRound(cairo_t* cr, Rgb c, double width, double alpha = 1);

// Outlined shaded ellipse.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double line);
// Outlined shaded rounded rectangle.
void box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, double line);
// A crescent: the disc (cx, cy, r) with the disc (cx + ox, cy + oy, r2) bitten out, shaded and
// outlined like every shape.
void crescent(cairo_t* cr, double cx, double cy, double r, double ox, double oy, double r2, Rgb fill,
              double line);
// A soft halo: radial fade of c from alpha at the centre to 0 at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A white shine spot, top-left of a shape of radius r centred at (cx, cy).
void shine(cairo_t* cr, double cx, double cy, double r, double alpha = 0.45);
// A soft shadow ellipse on the ground.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.22);

}  // namespace pb::art
