// The track, faint, and the fill over it, scaled to the fraction.
#include "app/ui/ProgressBar.h"

#include <algorithm>

#include "engine/display/Quad.h"

namespace pb {

ProgressBar::ProgressBar(float width, float height, std::uint32_t trackColor, std::uint32_t fillColor) {
  track_ = std::make_shared<engine::Quad>(width, height, trackColor);
  track_->setAlpha(0.25f);
  fill_ = std::make_shared<engine::Quad>(width, height, fillColor);
  fill_->setScaleX(0);
  addChild(track_);
  addChild(fill_);
  setPivotX(width / 2);
  setPivotY(height / 2);
  setTouchable(false);
}

void ProgressBar::setFraction(double fraction) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  fill_->setScaleX(static_cast<float>(fraction_));
}

}  // namespace pb
