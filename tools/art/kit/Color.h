// Colours of the illustration kit: an RGB value with the tone helpers every shape uses for its
// outline and shading, and a palette naming the colours one picture is painted with.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace pb::art {

// A colour with channels 0..1.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

// 0xRRGGBB to a colour.
Rgb hex(uint32_t v);
// Linear blend: t 0 gives a, 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
// The outline tone of a fill: every channel times f (0..1), slightly more saturated.
Rgb darker(Rgb c, double f = 0.62);
// Towards white by f (0..1); used for highlights.
Rgb lighter(Rgb c, double f = 0.35);
// Sets the cairo source colour with alpha a (0..1).
void setRgb(cairo_t* cr, Rgb c, double a = 1);

// The colours of one picture, so all its pieces agree.
struct Palette {
  Rgb skyTop = hex(0x6fb7ef);
  Rgb skyBottom = hex(0xcdeafb);
  Rgb ground = hex(0x7cc36a);
  Rgb hills = hex(0x9fd68a);
  Rgb leaves = hex(0x58b158);
  Rgb trunk = hex(0x9a6a44);
  Rgb wall = hex(0xf6dfb8);
  Rgb roof = hex(0xd9574a);
  Rgb wood = hex(0xb9804f);
  Rgb skin = hex(0xf7c9a4);
  Rgb hair = hex(0x7a4a2a);
  Rgb cloth = hex(0x4d8fd6);
  Rgb accent = hex(0xffcf4a);
  Rgb light = hex(0xfff2b8);
  Rgb ink = hex(0x3b2b3f);  // eyes, mouths, lettering

  static Palette day();
  static Palette dusk();
  static Palette night();
  static Palette indoor();
};

}  // namespace pb::art
