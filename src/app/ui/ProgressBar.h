// A bar that fills from the left as something arrives: what a book shows while its pictures
// and sounds are still on their way over the network. Its pivot is its centre.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace pb::engine {
class Quad;
}

namespace pb {

class ProgressBar : public engine::DisplayObjectContainer {
 public:
  // Units of its parent; the colours as 24-bit RGB.
  ProgressBar(float width, float height, std::uint32_t trackColor = 0xFFFFFF,
              std::uint32_t fillColor = 0xFFD66B);

  // How much is done, 0 to 1 (clamped).
  void setFraction(double fraction);
  double fraction() const { return fraction_; }

 private:
  std::shared_ptr<engine::Quad> track_, fill_;
  double fraction_ = 0;
};

}  // namespace pb
