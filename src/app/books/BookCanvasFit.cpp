// The canvas fit for the three cases: landscape, a turning portrait screen, a portrait window.
#include "app/books/BookCanvasFit.h"

#include <algorithm>
#include <cmath>

namespace pb {

double BookCanvasFit::bandRatio() const {
  return std::floor(band / kHeight * 100 + 0.5) / 100;
}

BookCanvasFit BookCanvasFit::forStage(double width, double height, bool desktopWindow) {
  BookCanvasFit f;
  if (width > height) {
    f.x = (width - height / kHeight * kWidth) / 2;
    f.band = std::min(kWidth, width / height * kHeight);
  } else if (!desktopWindow) {
    // The canvas's top edge along the stage's right edge, its left edge along the top.
    f.turned = true;
    f.x = width;
    f.y = (height - width / kHeight * kWidth) / 2;
    f.band = std::min(kWidth, height / width * kHeight);
  } else {
    f.scale = width / kWidth;
    f.y = (height - kHeight * f.scale) / 2;
    f.band = kWidth;
    f.banded = true;
  }
  return f;
}

}  // namespace pb
