// Leaving the scheduler from inside an advance.
#include "engine/anim/Animatable.h"

#include "engine/anim/Juggler.h"

namespace pb::engine {

bool Animatable::removeFromJuggler() {
  return juggler_ && juggler_->removeByID(id_);
}

}  // namespace pb::engine
