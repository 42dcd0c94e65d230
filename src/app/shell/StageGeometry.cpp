// Screen fitting rules of the logical stage.
#include "app/shell/StageGeometry.h"

#include <algorithm>
#include <cmath>

namespace pb {

namespace {

// Nearest integer, halves upwards.
long roundHalfUp(double v) {
  return static_cast<long>(std::floor(v + 0.5));
}

// A safe margin never takes more than half the screen: a bad report (or a margin larger than
// the screen) must not leave an empty or negative stage.
int clampedMargin(int margin, int screenWidth) {
  // The inner max keeps the upper bound at zero or more, as std::clamp requires. With a width of
  // 1000, a margin of 700 becomes 500 and a negative one 0.
  return std::clamp(margin, 0, std::max(0, screenWidth / 2));
}

}  // namespace

unsigned StageGeometry::logicalLonger(int longerPixels, int shorterPixels) {
  if (shorterPixels <= 0) shorterPixels = 1;
  // The cast comes first, so the product and the quotient are computed as doubles and keep their
  // fraction for the rounding.
  double exact = static_cast<double>(kShorter) * longerPixels / shorterPixels;
  long v = roundHalfUp(exact);
  if (v < kShorter * kRatioMin) v = static_cast<long>(kShorter * kRatioMin);  // 1425.6 cut to 1425
  if (v > kShorter * kRatioMax) v = static_cast<long>(std::lround(kShorter * kRatioMax));
  // The longer side is kept even, and this runs after the limits, so a side cut to 1425 ends as
  // 1424.
  if (v % 2 != 0) v -= 1;
  return static_cast<unsigned>(v);
}

double StageGeometry::sRatio() const {
  if (sShorter() == 0) return 0;
  return std::floor(static_cast<double>(sLonger()) / sShorter() * 100 + 0.5) / 100;
}

Layout StageGeometry::freshLayout(const ScreenFacts& screen, bool first) {
  Layout l;
  l.screenWidth = std::max(1, screen.width);
  l.screenHeight = std::max(1, screen.height);
  // Only a first fit records the starting orientation, 0 for portrait and 1 for landscape; a
  // square screen counts as landscape.
  if (first) startOrientation_ = l.screenWidth < l.screenHeight ? 0 : 1;
  if (l.screenWidth < l.screenHeight) {
    l.width = kShorter;
    l.height = logicalLonger(l.screenHeight, l.screenWidth);
  } else {
    // The margin comes off before the logical width is computed, so the stage takes the
    // proportions of the width that is left.
    l.screenWidth -= clampedMargin(screen.marginLeft, l.screenWidth);
    l.height = kShorter;
    l.width = logicalLonger(l.screenWidth, l.screenHeight);
  }
  return l;
}

const Layout& StageGeometry::fit(const ScreenFacts& screen, bool first) {
  // Without an earlier layout, any call counts as the first.
  if (first || !hasLayout()) first = true;
  Layout chosen = freshLayout(screen, first);
  width_ = chosen.width;
  height_ = chosen.height;
  screen_ = chosen;
  bool portraitNow = width_ < height_;

  double originX = 0;
  // The stage moves right only when the margin lies on the left; otherwise the narrowed width
  // alone leaves the margin free at the right end.
  if (!portraitNow && screen.turnedLeftOrUnknown) originX = clampedMargin(screen.marginLeft, screen.width);
  // The smaller scale lets the whole stage fit, and the space left over is split evenly on both
  // sides below.
  double scale = std::min(chosen.screenWidth / static_cast<double>(width_),
                          chosen.screenHeight / static_cast<double>(height_));
  viewport_.width = width_ * scale;
  viewport_.height = height_ * scale;
  viewport_.x = originX + (chosen.screenWidth - viewport_.width) / 2;
  viewport_.y = (chosen.screenHeight - viewport_.height) / 2;
  return screen_;
}

}  // namespace pb
