// Shows where the mouse pointer rests: the button under it takes its hover look and the
// pointer becomes a hand while it is over anything that can be pressed. Only the mouse hovers
// (fingers never do), so a touch screen sees none of this.
#pragma once

#include <functional>
#include <memory>

#include "runtime/host/Platform.h"

namespace pb {
namespace engine {
class DisplayObject;
}

class Btn;

class PointerHover {
 public:
  // Where the shape of the pointer goes (nothing when unset).
  std::function<void(runtime::PointerCursor)> setCursor;

  // The pointer hovers over `target` (the top object there that takes touches, or none).
  void hover(engine::DisplayObject* target);
  // A press has ended: what it did may have moved or removed the button, so the look is
  // dropped until the pointer moves again; the shape stays, as the pointer has not moved.
  void pressEnded();
  Btn* current() const { return current_.lock().get(); }

 private:
  void show(const std::shared_ptr<Btn>& button);

  std::weak_ptr<Btn> current_;
};

}  // namespace pb
