// The reading the subtitle-contrast check takes, on frames made by hand: white letters over a
// picture with a halo of a known width and a lit word of a known colour. It must find the
// picture inside the reach of a letter however thin the halo that hides the rest, and tell a
// lit word that looks like the rest of the line from one that stands apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/EmbeddedAssets.h"
#include "app/support/SubtitleContrast.h"
#include "engine/filters/Dilation.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/text/TextHighlight.h"
#include "engine/text/TextLayout.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

using test::Rgb;
using test::SubtitleContrast;

constexpr int kMargin = 40;  // frame pixels round the field's box

struct Case {
  const char* what;
  Rgb picture;
  double haloSizes;   // halo width in font sizes (0: none)
  std::uint32_t lit;  // colour of the first word
  double minRatio, maxRatio;
  double minApart, maxApart;
};

// The field drawn at (kMargin, kMargin) over a flat picture, with a black halo grown round its ink.
engine::Bitmap frameOf(const engine::TextField& field, const Case& c) {
  const auto& layout = field.layout();
  engine::Bitmap raster = engine::TextLayout::rasterize(layout, field.format(), field.options());
  engine::Bitmap frame;
  frame.width = raster.width + 2 * kMargin;
  frame.height = raster.height + 2 * kMargin;
  frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
  std::vector<std::uint8_t> halo(static_cast<std::size_t>(frame.width) * frame.height, 0);
  for (int y = 0; y < raster.height; ++y)
    for (int x = 0; x < raster.width; ++x)
      halo[static_cast<std::size_t>(y + kMargin) * frame.width + x + kMargin] = raster.pixel(x, y)[3];
  engine::Dilation::grow(halo, frame.width, frame.height,
                         static_cast<float>(c.haloSizes * layout.fontSize * layout.scale));
  if (c.haloSizes <= 0) std::fill(halo.begin(), halo.end(), 0);
  auto pieces = engine::TextHighlight::pieces(layout, field.highlightStart(), field.highlightCount(),
                                              raster.width, raster.height);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      std::uint8_t* p = frame.pixel(x, y);
      const double keep = 1 - halo[static_cast<std::size_t>(y) * frame.width + x] / 255.0;
      double rgb[3] = {c.picture.r * keep, c.picture.g * keep, c.picture.b * keep};
      const int rx = x - kMargin, ry = y - kMargin;
      if (rx >= 0 && ry >= 0 && rx < raster.width && ry < raster.height) {
        const double ink = raster.pixel(rx, ry)[3] / 255.0;
        bool lit = std::any_of(pieces.begin(), pieces.end(), [&](const engine::HighlightPiece& piece) {
          return piece.inside && piece.pixels.contains({rx + 0.5f, ry + 0.5f});
        });
        const std::uint32_t colour = lit ? c.lit : 0xFFFFFF;
        const double text[3] = {double(colour >> 16 & 255), double(colour >> 8 & 255), double(colour & 255)};
        for (int i = 0; i < 3; ++i) rgb[i] = rgb[i] * (1 - ink) + text[i] * ink;
      }
      for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(rgb[i]));
      p[3] = 255;
    }
  }
  return frame;
}

TEST(SubtitleContrastMeasure, ReadsTheHaloAndThePictureWithinReachOfTheLetters) {
  {
    runtime::EventLog log;
    EmbeddedAssets::registerFonts(engine::FontRegistry::shared(), log);
  }
  const Rgb white{255, 255, 255}, sand{250, 228, 190}, night{20, 30, 60};
  const Case cases[] = {
      {"white on white, no halo", white, 0, 0xFFD54A, 1, 1.1, 60, 80},
      {"white on night, no halo", night, 0, 0xFFD54A, 14, 21, 60, 80},
      // A ring a third of the reach wide leaves the cloud beside every letter.
      {"thin halo on white", white, 0.035, 0xFFD54A, 1, 1.5, 60, 80},
      {"halo over the whole reach on sand", sand, 0.12, 0xFFD54A, 15, 21, 60, 80},
      // A lit word in the text's own colour is found, and found not to stand apart.
      {"unseen highlight", white, 0.12, 0xFFFFFF, 15, 21, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::TextFormat format;
    format.font = "PoppinsSB";
    format.size = 64;
    format.color = 0xFFFFFF;
    engine::TextField field(900, 120, "Then the dragon flew", format);
    field.setDetachedResolution(1);
    field.setHighlight(0, 4, c.lit);
    engine::Bitmap frame = frameOf(field, c);
    test::TextReading r = SubtitleContrast::read(frame, field, {kMargin, kMargin});
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.text, 1.0, 0.01);
    EXPECT_GE(r.ratio, c.minRatio);
    EXPECT_LE(r.ratio, c.maxRatio);
    ASSERT_TRUE(r.lit);
    EXPECT_GE(r.litApart, c.minApart);
    EXPECT_LE(r.litApart, c.maxApart);
  }
}

TEST(SubtitleContrastMeasure, ContrastAndColourDifferenceFollowTheirDefinitions) {
  EXPECT_NEAR(SubtitleContrast::contrast(1, 0), 21, 1e-9);
  EXPECT_NEAR(SubtitleContrast::contrast(0, 1), 21, 1e-9);
  EXPECT_NEAR(SubtitleContrast::luminance({255, 255, 255}), 1, 1e-9);
  // sRGB 118 is the grey of 4.5:1 against white (WCAG's example pair #767676 on white).
  EXPECT_NEAR(SubtitleContrast::contrast(1, SubtitleContrast::luminance({118, 118, 118})), 4.54, 0.01);
  EXPECT_NEAR(SubtitleContrast::colourDifference({255, 255, 255}, {0, 0, 0}), 100, 0.1);
  EXPECT_NEAR(SubtitleContrast::colourDifference({255, 0, 0}, {255, 0, 0}), 0, 1e-9);
}

}  // namespace
}  // namespace pb
