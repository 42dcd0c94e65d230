// Screen fitting rules of the logical stage.
#include "app/shell/StageGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The safe area: the screen less its insets. A device turned to the right has its cut-out on
// the right, where the report of a landscape screen calls it the left one.
SafeRect StageGeometry::safeArea(const ScreenFacts& screen) {
  int w = std::max(1, screen.width), h = std::max(1, screen.height);
  int left = screen.marginLeft, right = screen.marginRight;
  if (w >= h && !screen.turnedLeftOrUnknown) std::swap(left, right);
  left = clampedMargin(left, w);
  right = std::min(clampedMargin(right, w), w - left - 1);
  int top = clampedMargin(screen.marginTop, h);
  int bottom = std::min(clampedMargin(screen.marginBottom, h), h - top - 1);
  return {left, top, std::max(1, w - left - right), std::max(1, h - top - bottom)};
}

Layout StageGeometry::freshLayout(const ScreenFacts& screen, bool first) {
  SafeRect safe = safeArea(screen);
  Layout l;
  l.screenWidth = safe.width;
  l.screenHeight = safe.height;
  // The screen's shape, not the safe area's, says how the device is held.
  bool portrait = std::max(1, screen.width) < std::max(1, screen.height);
  if (first) startOrientation_ = portrait ? 0 : 1;
  if (portrait) {
    l.width = kShorter;
    l.height = logicalLonger(l.screenHeight, l.screenWidth);
  } else {
    l.height = kShorter;
    l.width = logicalLonger(l.screenWidth, l.screenHeight);
  }
  return l;
}

const Layout& StageGeometry::fit(const ScreenFacts& screen, bool first) {
  if (first || !hasLayout()) first = true;
  Layout chosen = freshLayout(screen, first);
  width_ = chosen.width;
  height_ = chosen.height;
  screen_ = chosen;
  SafeRect safe = safeArea(screen);
  double scale = std::min(chosen.screenWidth / static_cast<double>(width_),
                          chosen.screenHeight / static_cast<double>(height_));
  viewport_.width = width_ * scale;
  viewport_.height = height_ * scale;
  viewport_.x = safe.x + (chosen.screenWidth - viewport_.width) / 2;
  viewport_.y = safe.y + (chosen.screenHeight - viewport_.height) / 2;
  return screen_;
}

}  // namespace pb
