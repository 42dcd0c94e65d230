// How well a text reads on the frame it is drawn into: its glyphs against the picture round them,
// halo and backdrop included, as WCAG's relative-luminance contrast; and the lit word of a
// read-along both against what is round it and apart from the unlit text.
//
// The surround is every pixel within a tenth of the font size of the ink that carries none of
// it: the gaps between the letters and the inside of their bowls, the part of the picture the
// eye reads a letter against. Its bright end (the 95th percentile) counts, so a bright patch of
// cloud in reach of a word decides and a single stray pixel does not.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/geom/Geometry.h"
#include "engine/render/Bitmap.h"

namespace pb::engine {
class TextField;
}

namespace pb::test {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..255, sRGB
};

struct TextReading {
  bool valid = false;   // glyphs and surround were both found on the frame
  double text = 0;      // luminance of the unlit glyphs (median)
  double surround = 0;  // luminance of the picture round the glyphs (95th percentile)
  double ratio = 0;     // contrast of the two
  std::size_t ringPixels = 0;

  bool lit = false;        // a lit word was on show
  double litText = 0;      // luminance of its glyphs
  double litSurround = 0;  // luminance round them
  double litRatio = 0;     // contrast of the two
  double litApart = 0;     // CIE76 colour difference between lit and unlit glyphs
};

class SubtitleContrast {
 public:
  // How far round the ink the picture is read, as a fraction of the font size.
  static constexpr double kRingPerSize = 0.1;
  static constexpr double kSurroundPercentile = 0.95;

  // The field as drawn on `frame`, its top left at `origin` (frame pixels) at the field's own
  // resolution.
  static TextReading read(const engine::Bitmap& frame, const engine::TextField& field, engine::Point origin);

  static double luminance(const Rgb& c);
  // (lighter + 0.05) / (darker + 0.05), whichever order they come in.
  static double contrast(double a, double b);
  // Euclidean distance in CIE L*a*b* (D65).
  static double colourDifference(const Rgb& a, const Rgb& b);
};

}  // namespace pb::test
