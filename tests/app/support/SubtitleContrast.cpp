// The glyphs come from the field's own raster, so the reading knows which pixels are letters
// without guessing from colours; the frame tells what the eye sees there and round them.
#include "app/support/SubtitleContrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/filters/Dilation.h"
#include "engine/text/TextField.h"
#include "engine/text/TextHighlight.h"
#include "engine/text/TextLayout.h"

namespace pb::test {

namespace {

// A glyph pixel this covered shows the text's own colour; the ring leaves out every pixel a
// glyph's edge may tint.
constexpr std::uint8_t kCore = 250;

// Turns one sRGB channel of 0..255 into linear light of 0..1. Dark values take the straight part
// of the curve: 10 becomes 0.0392, then about 0.003.
double linear(double c) {
  double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Needs at least one value and leaves the vector reordered. An even count gives the upper of the
// two middle values: of four, the third smallest.
double median(std::vector<double>& v) {
  auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

// The rank is cut down to a whole index: for 11 values at 0.95, 10 * 0.95 = 9.5 gives index 9, the
// tenth smallest. An empty vector must not come here, as size() - 1 would wrap round.
double percentile(std::vector<double>& v, double p) {
  auto at = v.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(v.size() - 1) * p);
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

// The raster's coverage on a canvas `margin` pixels larger on each side, ink grown by `radius`.
std::vector<std::uint8_t> grown(const engine::Bitmap& raster, int margin, float radius, std::uint8_t ink) {
  const int w = raster.width + 2 * margin, h = raster.height + 2 * margin;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x)
      if (raster.pixel(x, y)[3] >= ink) out[static_cast<std::size_t>(y + margin) * w + x + margin] = 255;
  engine::Dilation::grow(out, w, h, radius);
  return out;
}

// Keeps each glyph pixel's luminance for the median, and the sum of the raw colours for the mean
// that the colour difference needs.
struct Samples {
  std::vector<double> text, ring;
  Rgb sum;
  std::size_t count = 0;

  void addText(const std::uint8_t* p) {
    text.push_back(SubtitleContrast::luminance({double(p[0]), double(p[1]), double(p[2])}));
    sum.r += p[0], sum.g += p[1], sum.b += p[2];
    ++count;
  }
  Rgb mean() const {
    // With no glyph pixels the divisor is 1, so the mean is black and not a division by zero.
    double n = count ? static_cast<double>(count) : 1;
    return {sum.r / n, sum.g / n, sum.b / n};
  }
};

// Tests the pixel's centre, half a unit in from its corner, and only against pieces flagged as
// inside.
bool inside(const std::vector<engine::HighlightPiece>& pieces, int x, int y) {
  for (const auto& p : pieces)
    if (p.inside && p.pixels.contains({x + 0.5f, y + 0.5f})) return true;
  return false;
}

}  // namespace

double SubtitleContrast::luminance(const Rgb& c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Runs from 1 for equal luminances to 21 for white against black (1.05 / 0.05).
double SubtitleContrast::contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double SubtitleContrast::colourDifference(const Rgb& a, const Rgb& b) {
  auto lab = [](const Rgb& c, double out[3]) {
    const double r = linear(c.r), g = linear(c.g), bl = linear(c.b);
    // Each component is divided by that of the white point, so white comes out near 1, 1, 1 and
    // greys end up with a and b close to 0.
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047,
                           0.2126 * r + 0.7152 * g + 0.0722 * bl,
                           (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i)
      f[i] = xyz[i] > 216.0 / 24389 ? std::cbrt(xyz[i]) : (24389.0 / 27 * xyz[i] + 16) / 116;
    out[0] = 116 * f[1] - 16;
    out[1] = 500 * (f[0] - f[1]);
    out[2] = 200 * (f[1] - f[2]);
  };
  double p[3], q[3];
  lab(a, p);
  lab(b, q);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                   (p[2] - q[2]) * (p[2] - q[2]));
}

// Draws the field's glyphs again on their own, lays that raster over the frame at the origin, and
// sorts the frame's pixels into glyph and ring, each for lit and unlit text. An empty raster or
// frame gives a reading that is not valid.
TextReading SubtitleContrast::read(const engine::Bitmap& frame, const engine::TextField& field,
                                   engine::Point origin) {
  TextReading r;
  const auto& layout = field.layout();
  const engine::Bitmap raster = engine::TextLayout::rasterize(layout, field.format(), field.options());
  if (raster.isEmpty() || frame.isEmpty()) return r;
  const float ring = static_cast<float>(kRingPerSize * layout.fontSize * layout.scale);
  // A font of 40 at scale 1 has a ring of 4 pixels and a margin of 6, so the grown ink does not
  // run into the canvas edge.
  const int margin = static_cast<int>(std::ceil(ring)) + 2;
  // The ring is what lies in the first mask but not in the second. The reach grows from pixels at
  // least half covered, while the second mask starts from the faintest trace of ink, so no tinted
  // edge counts as surround.
  const std::vector<std::uint8_t> reach = grown(raster, margin, ring - 0.5f, 128);
  const std::vector<std::uint8_t> touched = grown(raster, margin, 0.5f, 1);
  std::vector<engine::HighlightPiece> lit;
  if (field.highlightCount() > 0)
    lit = engine::TextHighlight::pieces(layout, field.highlightStart(), field.highlightCount(), raster.width,
                                        raster.height);
  const int ox = static_cast<int>(std::lround(origin.x)), oy = static_cast<int>(std::lround(origin.y));
  const int w = raster.width + 2 * margin, h = raster.height + 2 * margin;
  Samples plain, shown;
  for (int y = 0; y < h; ++y) {
    const int fy = oy + y - margin, ry = y - margin;
    // A field partly off the frame is read only where the two overlap.
    if (fy < 0 || fy >= frame.height) continue;
    for (int x = 0; x < w; ++x) {
      const int fx = ox + x - margin, rx = x - margin;
      if (fx < 0 || fx >= frame.width) continue;
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const bool inRaster = rx >= 0 && ry >= 0 && rx < raster.width && ry < raster.height;
      const std::uint8_t* p = frame.pixel(fx, fy);
      // The margin lies outside the raster, so its pixels count with the unlit text without asking
      // the pieces.
      Samples& s = inRaster && inside(lit, rx, ry) ? shown : plain;
      // A pixel of coverage 100 is neither: too faint for a glyph, yet marked as touched and so
      // kept out of the ring.
      if (inRaster && raster.pixel(rx, ry)[3] >= kCore) {
        s.addText(p);
      } else if (reach[i] >= 128 && touched[i] == 0) {
        s.ring.push_back(luminance({double(p[0]), double(p[1]), double(p[2])}));
        // The unlit text is judged against the whole surround, the lit word's part included, so
        // ringPixels counts both.
        if (&s == &shown) plain.ring.push_back(s.ring.back());
      }
    }
  }
  // A field whose every glyph pixel is lit also ends here, since there is no unlit text to read.
  if (plain.text.empty() || plain.ring.empty()) return r;
  r.valid = true;
  r.ringPixels = plain.ring.size();
  r.text = median(plain.text);
  r.surround = percentile(plain.ring, kSurroundPercentile);
  r.ratio = contrast(r.text, r.surround);
  // A highlight with no solid glyph pixel or no ring of its own on the frame leaves `lit` false,
  // and the unlit reading still stands.
  if (!shown.text.empty() && !shown.ring.empty()) {
    r.lit = true;
    r.litText = median(shown.text);
    r.litSurround = percentile(shown.ring, kSurroundPercentile);
    r.litRatio = contrast(r.litText, r.litSurround);
    r.litApart = colourDifference(shown.mean(), plain.mean());
  }
  return r;
}

}  // namespace pb::test
