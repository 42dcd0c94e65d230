// Colour arithmetic and the stock palettes of the illustration kit.
#include "Color.h"

#include <algorithm>

namespace pb::art {

// Unpacks, blends and shades colours held as channels from 0 to 1, and hands them to cairo. The
// palettes start from the daytime defaults of Palette and replace some of its fields.
Rgb hex(uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb darker(Rgb c, double f) {
  // Pure scaling makes outlines look grey; pushing away from the mean keeps them rich.
  double mean = (c.r + c.g + c.b) / 3;
  // Stretches the distance from the mean by a quarter, then scales. With f = 0.62, (1, 0.5, 0)
  // becomes about (0.70, 0.31, 0); the last channel would be negative without the clamp. A grey
  // stays grey.
  auto ch = [&](double v) { return std::clamp((v + (v - mean) * 0.25) * f, 0.0, 1.0); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

Rgb lighter(Rgb c, double f) {
  return mix(c, {1, 1, 1}, f);
}

void setRgb(cairo_t* cr, Rgb c, double a) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

Palette Palette::day() {
  return Palette{};
}

// Fields not set here, such as wall and skin, keep their daytime colours.
Palette Palette::dusk() {
  Palette p;
  p.skyTop = hex(0x5a4a9a);
  p.skyBottom = hex(0xf7a46b);
  p.ground = hex(0x5d9a5a);
  p.hills = hex(0x7a8fb0);
  p.leaves = hex(0x4a8a52);
  p.light = hex(0xffd98a);
  return p;
}

Palette Palette::night() {
  Palette p;
  p.skyTop = hex(0x141a44);
  p.skyBottom = hex(0x3a3f86);
  p.ground = hex(0x2e4d4a);
  p.hills = hex(0x2c3a66);
  p.leaves = hex(0x2f5e4e);
  p.trunk = hex(0x5a4036);
  p.wall = hex(0x8b86b8);
  p.roof = hex(0x7a3c5a);
  p.light = hex(0xffe49a);
  return p;
}

Palette Palette::indoor() {
  Palette p;
  p.skyTop = hex(0xf3d9b1);
  p.skyBottom = hex(0xe9c38f);
  p.ground = hex(0xb88355);
  p.wall = hex(0xf1d6a8);
  p.wood = hex(0xa8703f);
  return p;
}

}  // namespace pb::art
