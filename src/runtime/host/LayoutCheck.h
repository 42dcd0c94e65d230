// The harness's layout check over the display list: what a user would find wrong on the screen
// as it is now. Controls (objects with a touch listener that are visible, opaque and touchable
// all the way up) that leave the visible stage, texts that run out of their box or off the
// screen, and controls whose touch areas overlap a sibling's. Each problem names its objects.
#pragma once

#include <string>
#include <vector>

#include "engine/geom/Geometry.h"

namespace pb::engine {
class DisplayObject;
}

namespace pb::runtime {

class LayoutCheck {
 public:
  // `visibleStage` is the part of the stage the user sees (stage units: the stage less the
  // safe-area insets).
  static std::vector<std::string> run(engine::DisplayObject& root, const engine::Rect& visibleStage);

  // How far (stage units) a box may pass an edge before it counts: rounding of the layout.
  static constexpr float kTolerance = 1;
};

}  // namespace pb::runtime
