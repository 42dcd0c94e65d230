// The event a touch phase sends to its target; it bubbles up through the target's ancestors.
//
// Stable: everything public.
#pragma once

#include <optional>

#include "engine/touch/Event.h"
#include "engine/touch/Touch.h"

namespace pb::engine {

class TouchEvent : public Event {
 public:
  explicit TouchEvent(const Touch& touch) : Event(std::string(EventType::Touch), true), touch_(touch) {}

  const Touch& touch() const { return touch_; }
  TouchPhase phase() const { return touch_.phase(); }
  // Position in the coordinates of `space` (null: stage coordinates).
  Point getLocation(const DisplayObject* space) const { return touch_.getLocation(space); }
  // The touch when its target is `object` or lies inside it (and, when given, it is in `phase`);
  // null otherwise.
  const Touch* getTouch(const DisplayObject* object, std::optional<TouchPhase> phase = std::nullopt) const;
  // True when the touch concerns `object` or something inside it.
  bool interactsWith(const DisplayObject* object) const { return touch_.isTouching(object); }

 private:
  Touch touch_;
};

}  // namespace pb::engine
