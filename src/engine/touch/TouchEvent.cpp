// Filtering a touch event by the object it concerns.
#include "engine/touch/TouchEvent.h"

namespace pb::engine {

const Touch* TouchEvent::getTouch(const DisplayObject* object, std::optional<TouchPhase> phase) const {
  if (!touch_.isTouching(object)) return nullptr;
  if (phase && touch_.phase() != *phase) return nullptr;
  return &touch_;
}

}  // namespace pb::engine
