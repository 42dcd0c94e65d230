// The subtitle halo round the thinnest stroke the subtitles draw: dark enough everywhere a reader
// looks for a letter's edge, on every screen resolution, and gone a little further out, so the
// picture still shows between the rows.
#include <gtest/gtest.h>

#include <cmath>

#include "app/books/SubtitleHalo.h"
#include "app/support/SubtitleContrast.h"
#include "app/ui/Txt.h"
#include "engine/filters/GlowFilter.h"

namespace pb {
namespace {

// The Arabic subtitle size (the largest, 64 + 20) and a stroke of its thinnest letters.
constexpr double kLargestSize = 64 + Txt::kArabicSizeIncrement;
constexpr double kStrokeUnits = 4;

// The halo's opacity (0..1) at `units` outside the edge of a vertical stroke, at `scale` pixels
// per stage unit.
struct Profile {
  engine::PreparedShade shade;
  float scale = 1;
  double edgeX = 0;  // the stroke's right edge, stage units
  double at(double units) const {
    const double x = (edgeX + units - shade.area.x) * scale;
    const int px = static_cast<int>(std::floor(x)), py = shade.pixels.height / 2;
    if (px < 0 || px >= shade.pixels.width) return 0;
    return shade.pixels.pixel(px, py)[3] / 255.0;
  }
};

Profile profileAt(float scale) {
  const int stroke = static_cast<int>(std::lround(kStrokeUnits * scale));
  engine::Bitmap pixels;
  pixels.width = stroke + 2;
  pixels.height = static_cast<int>(std::lround(60 * scale));
  pixels.rgba.assign(static_cast<std::size_t>(pixels.width) * pixels.height * 4, 0);
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 1; x <= stroke; ++x) pixels.pixel(x, y)[3] = 255;
  const engine::Rect placed{0, 0, pixels.width / scale, pixels.height / scale};
  auto shade = SubtitleHalo::make()->recipe(scale).shade(pixels, placed);
  EXPECT_TRUE(shade);
  return {shade ? *shade : engine::PreparedShade{}, scale, (1 + stroke) / scale};
}

// White text over the whitest picture reads at 4.5:1 where black at this opacity lies over it.
double opacityForReading() {
  for (double a = 0; a <= 1; a += 0.005) {
    const double v = 255 * (1 - a);
    if (test::SubtitleContrast::contrast(1.0, test::SubtitleContrast::luminance({v, v, v})) >= 4.5) return a;
  }
  return 1;
}

TEST(SubtitleHalo, DarkWhereTheEyeReadsALettersEdgeAndGoneBetweenTheRows) {
  const double needed = opacityForReading();
  ASSERT_GT(needed, 0.5);
  // A phone at one pixel a unit, a 4:3 tablet, a scaled desktop.
  for (float scale : {1.0f, 2048.0f / 1440, 2.0f}) {
    SCOPED_TRACE(scale);
    Profile p = profileAt(scale);
    // The reading ring of the contrast check, with a unit to spare.
    for (double d = 0.5; d <= 0.1 * kLargestSize + 1; d += 0.5)
      EXPECT_GE(p.at(d), needed + 0.1) << d << " units out";
    // Rows stand 1.4 sizes apart: most of the gap between them shows the picture.
    EXPECT_LT(p.at(0.3 * kLargestSize), 0.2);
    EXPECT_EQ(p.at(0.45 * kLargestSize), 0);
  }
}

}  // namespace
}  // namespace pb
