// Which scroll list a mouse wheel scrolls: the wheel goes where a finger would drag, to the list
// whose touch zone holds the pointer, unless something touchable is drawn over the list there
// (an open panel). Pictures that take no touches, as the shelf's own, do not stop it; of two
// lists that both hold the point, the one drawn over the other takes it.
#pragma once

#include "engine/geom/Geometry.h"

namespace pb::engine {
class DisplayObject;
}

namespace pb {

class ScrollList;

class WheelRouting {
 public:
  // The list under `inContent` (a point in `content`'s coordinates) among the shown lists of
  // `content`, given `hit`, what the stage's hit test found at the point (null: nothing
  // touchable); null when no list takes the wheel.
  static ScrollList* target(engine::DisplayObject& content, const engine::DisplayObject* hit,
                            engine::Point inContent);
};

}  // namespace pb
