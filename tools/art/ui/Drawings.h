// Drawing functions of the individual interface pictures, grouped by file: controls, flags,
// lamps and lights, the QR code, the shelf.
#pragma once

#include <cairo.h>

#include <string>

#include "Picture.h"

namespace pb::artui {

// Controls.cpp
// One slice ('L', 'C' or 'R') of a button strip; `cap` is the width of a cap slice. Slices share
// a purely vertical shading so any number of centre slices joins without seams.
bool drawStripSlice(cairo_t* cr, int w, int h, char slice, int cap, uint32_t fill);
bool drawRoundIcon(cairo_t* cr, int w, int h, const std::string& which);
bool drawFocusFrame(cairo_t* cr, int w, int h, double radius, double line);
bool drawSwitchTrack(cairo_t* cr, int w, int h, bool on);
bool drawSwitchKnob(cairo_t* cr, int w, int h, bool on);
bool drawStar(cairo_t* cr, int w, int h, bool on);
bool drawAlignIcon(cairo_t* cr, int w, int h, int align);
bool drawShareIcon(cairo_t* cr, int w, int h);
bool drawNextIcon(cairo_t* cr, int w, int h);
bool drawAskIcon(cairo_t* cr, int w, int h);

// Flags.cpp: language badge 1..8 (Arabic is a script badge, not a country's flag).
bool drawLanguageBadge(cairo_t* cr, int w, int h, int lng, const Inputs& in);

// Lamps.cpp
// Lamp bodies 1..3 hang from the top centre of their picture.
bool drawLampBody(cairo_t* cr, int w, int h, int nr);
// Lights: the glow of a lamp, top centre at the point the light is placed.
bool drawLampLight(cairo_t* cr, int w, int h, int nr);
bool drawSkylight(cairo_t* cr, int w, int h, int nr);
// The lamps without a body picture are painted into the shelf; this draws one hanging from
// (x, y), shaped to sit under its light picture.
void paintShelfLamp(cairo_t* cr, double x, double y, int nr);

// Qr.cpp: a QR code of `text` with a quiet zone, on a rounded white card.
bool drawQr(cairo_t* cr, int w, int h, const std::string& text);

// Shelf.cpp
bool drawShelf(cairo_t* cr, int w, int h, const Inputs& in);
bool drawShelfTop(cairo_t* cr, int w, int h);

}  // namespace pb::artui
