// Screen fitting rules of the logical stage.
#include "app/shell/StageGeometry.h"

#include <cmath>

namespace pb {

namespace {

// Nearest integer, halves upwards.
long roundHalfUp(double v) {
  return static_cast<long>(std::floor(v + 0.5));
}

}  // namespace

unsigned StageGeometry::logicalLonger(int longerPixels, int shorterPixels) {
  double exact = static_cast<double>(kShorter) * longerPixels / shorterPixels;
  long v = roundHalfUp(exact);
  if (v < kShorter * kRatioMin) v = static_cast<long>(kShorter * kRatioMin);  // 1425.6 cut to 1425
  if (v > kShorter * kRatioMax) v = static_cast<long>(std::lround(kShorter * kRatioMax));
  if (v % 2 != 0) v -= 1;
  return static_cast<unsigned>(v);
}

double StageGeometry::sRatio() const {
  if (sShorter() == 0) return 0;
  return std::floor(static_cast<double>(sLonger()) / sShorter() * 100 + 0.5) / 100;
}

Layout StageGeometry::freshLayout(const ScreenFacts& screen, bool first) {
  Layout l;
  l.screenWidth = screen.width;
  l.screenHeight = screen.height;
  if (first) startOrientation_ = screen.width < screen.height ? 0 : 1;
  if (screen.width < screen.height) {
    l.width = kShorter;
    l.height = logicalLonger(screen.height, screen.width);
  } else {
    l.screenWidth = screen.width - screen.marginLeft;
    l.height = kShorter;
    l.width = logicalLonger(l.screenWidth, screen.height);
  }
  return l;
}

void StageGeometry::scaleFrom(unsigned prevW, unsigned prevH, bool keepUnit) {
  if (keepUnit || width_ == 0 || height_ == 0) {
    contentScaleX_ = contentScaleY_ = 1;
  } else {
    contentScaleX_ = static_cast<double>(prevW) / width_;
    contentScaleY_ = static_cast<double>(prevH) / height_;
  }
}

const Layout& StageGeometry::fit(const ScreenFacts& screen, bool first) {
  unsigned prevW = width_, prevH = height_;
  bool wasPortrait = hasLayout() && orientation() == 0;
  bool wasLandscape = hasLayout() && orientation() == 1;
  Layout chosen;
  if (!first && wasPortrait && landscape_) {
    chosen = *landscape_;
  } else if (!first && wasLandscape && portrait_) {
    chosen = *portrait_;
  } else {
    chosen = freshLayout(screen, first);
  }
  width_ = chosen.width;
  height_ = chosen.height;
  screen_ = chosen;
  bool portraitNow = width_ < height_;
  if (!first) scaleFrom(prevW, prevH, (portraitNow ? 0 : 1) == startOrientation_);
  if (portraitNow && !portrait_)
    portrait_ = chosen;
  else if (!portraitNow && !landscape_)
    landscape_ = chosen;

  double originX = 0;
  if (!portraitNow && screen.turnedLeftOrUnknown) originX = screen.marginLeft;
  double scale = std::min(chosen.screenWidth / static_cast<double>(width_),
                          chosen.screenHeight / static_cast<double>(height_));
  viewport_.width = width_ * scale;
  viewport_.height = height_ * scale;
  viewport_.x = originX + (chosen.screenWidth - viewport_.width) / 2;
  viewport_.y = (chosen.screenHeight - viewport_.height) / 2;
  return screen_;
}

}  // namespace pb
