// One pointer touch as the display list sees it: phase, position on the stage and the object it
// was fixed to when it began.
//
// Stable: everything public.
#pragma once

#include <memory>
#include <vector>

#include "engine/geom/Geometry.h"

namespace pb::engine {

class DisplayObject;

enum class TouchPhase {
  Hover,       // the pointer moves with no button pressed (mouse)
  Began,       // finger down or button pressed
  Moved,       // moved while down
  Stationary,  // held down without moving
  Ended,       // lifted
};

class Touch {
 public:
  int id() const { return id_; }
  TouchPhase phase() const { return phase_; }
  // Position in stage coordinates.
  float globalX() const { return globalX_; }
  float globalY() const { return globalY_; }
  // Position at the previous phase, in stage coordinates.
  float previousGlobalX() const { return previousX_; }
  float previousGlobalY() const { return previousY_; }
  // Seconds, on the clock the runtime passes in.
  double timestamp() const { return timestamp_; }
  // 1 for a single tap, 2 for a double tap, and so on.
  int tapCount() const { return tapCount_; }
  // The object the touch is delivered to: fixed when the touch began; when that object has been
  // released or disposed meanwhile, its nearest remembered ancestor that is still alive.
  DisplayObject* target() const { return target_; }

  // Position in the coordinates of `space` (null: stage coordinates).
  Point getLocation(const DisplayObject* space) const;
  Point getPreviousLocation(const DisplayObject* space) const;
  // Movement since the previous phase, in the coordinates of `space`.
  Point getMovement(const DisplayObject* space) const;
  // True when the target is `object` or lies inside it, now or in the chain of ancestors
  // remembered when the touch began (a target taken off the display list still concerns them).
  bool isTouching(const DisplayObject* object) const;

  // Set by the touch processor; `chain` is the target and its remembered ancestors, alive for the
  // delivery.
  void set(int id, TouchPhase phase, float x, float y, float previousX, float previousY, double timestamp,
           int tapCount, DisplayObject* target);
  void setChain(std::vector<const DisplayObject*> chain) { chain_ = std::move(chain); }

 private:
  int id_ = 0;
  TouchPhase phase_ = TouchPhase::Hover;
  float globalX_ = 0, globalY_ = 0;
  float previousX_ = 0, previousY_ = 0;
  double timestamp_ = 0;
  int tapCount_ = 0;
  DisplayObject* target_ = nullptr;
  std::vector<const DisplayObject*> chain_;
};

}  // namespace pb::engine
