// The application's icon as vector drawing: a night-blue tile where Mia, the mouse of the first
// book, peeks over an open picture book under a crescent moon and two stars; below 32 pixels
// Mia's head alone. Drawn in a 512-unit square so one drawing serves every pixel size and the
// scalable (SVG) file alike.
#pragma once

#include <cairo.h>

namespace pb::icon {

constexpr double kDesignSize = 512;

// The smallest size, in pixels, at which the full drawing still reads.
constexpr double kFullDrawingFrom = 32;

// Draws the icon into the square (0, 0, kDesignSize, kDesignSize) of the context's user space,
// in the drawing made for `pixels` pixels a side (the SVG takes the full one).
void drawIcon(cairo_t* cr, double pixels);

}  // namespace pb::icon
