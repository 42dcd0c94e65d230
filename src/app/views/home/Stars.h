// Five rating stars over the rate row: grey stars that stay, and gold ones that pop in from
// left to right, pulse together and vanish together, every 4.7 s until stopped.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace pb {

class Main;

class Stars : public engine::DisplayObjectContainer {
 public:
  static constexpr int kStars = 5;
  static constexpr double kGap = 16;
  static constexpr double kCycle = 4.7;

  explicit Stars(Main& main);
  ~Stars() override;

  Main& m;
  // The gold stars, the only parts that move.
  std::vector<std::shared_ptr<engine::Image>> stars_array;

  void animStart();
  void animStop();

  // Height of a gold star at its full size (its pulse aside), in its own units.
  double starHeight() const;

  // x of star i (0 to 4) for grey stars `starWidth` wide: centred on the middle one.
  static double starX(int i, double starWidth);
};

}  // namespace pb
