// The application's icon as vector drawing: a night-blue tile with an open picture book under a
// crescent moon and two stars. Drawn in a 512-unit square so one drawing serves every pixel
// size and the scalable (SVG) file alike.
#pragma once

#include <cairo.h>

namespace pb::icon {

constexpr double kDesignSize = 512;

// Draws the icon into the square (0, 0, kDesignSize, kDesignSize) of the context's user space.
void drawIcon(cairo_t* cr);

}  // namespace pb::icon
