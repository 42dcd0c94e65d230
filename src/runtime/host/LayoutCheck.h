// The harness's layout check over the display list: what a user would find wrong on the screen
// as it is now. Controls (objects with a touch listener that are visible, opaque and touchable
// all the way up) that leave the visible stage, or that no scroll of their window brings into
// view; texts that run out of their box, off the screen or to its very side; pictures under the
// screen's insets; controls whose touch areas overlap a sibling's, and texts over another
// control or picture of their panel. Each problem names its objects.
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
  // safe-area insets); `stage` the whole stage (empty: the visible stage).
  static std::vector<std::string> run(engine::DisplayObject& root, const engine::Rect& visibleStage,
                                      const engine::Rect& stage = {});

  // How far (stage units) a box may pass an edge before it counts: rounding of the layout.
  static constexpr float kTolerance = 1;
  // The least room (a fraction of the screen's width) between a text and the screen's sides.
  static constexpr float kTextMargin = 0.02f;
  // From this opacity a layer over the whole screen hides what lies beneath it.
  static constexpr float kOpaque = 0.8f;
};

}  // namespace pb::runtime
