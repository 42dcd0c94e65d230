// Touch positions converted into the coordinates of any display object.
#include "engine/touch/Touch.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"

namespace pb::engine {

// Leaves chain_ alone: setChain() fills it, and until then isTouching() goes by the target's
// current parents.
void Touch::set(int id, TouchPhase phase, float x, float y, float previousX, float previousY,
                double timestamp, int tapCount, DisplayObject* target) {
  id_ = id;
  phase_ = phase;
  globalX_ = x;
  globalY_ = y;
  previousX_ = previousX;
  previousY_ = previousY;
  timestamp_ = timestamp;
  tapCount_ = tapCount;
  target_ = target;
}

Point Touch::getLocation(const DisplayObject* space) const {
  return space ? space->globalToLocal({globalX_, globalY_}) : Point{globalX_, globalY_};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
  return space ? space->globalToLocal({previousX_, previousY_}) : Point{previousX_, previousY_};
}

// Converts both points and subtracts, so the offset of `space` cancels out: at x 20 with scale 2,
// a move from 100 to 110 is 40 to 45, a movement of 5.
Point Touch::getMovement(const DisplayObject* space) const {
  Point now = getLocation(space), before = getPreviousLocation(space);
  return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
  if (!object || !target_) return false;
  for (const DisplayObject* o = target_; o; o = o->parent()) {
    if (o == object) return true;
  }
  // Reached when the current parents do not lead to `object`, as after the target left the display
  // list; only addresses are compared.
  return std::find(chain_.begin(), chain_.end(), object) != chain_.end();
}

}  // namespace pb::engine
