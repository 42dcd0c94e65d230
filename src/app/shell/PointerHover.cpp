// Hover look and pointer shape for the mouse.
#include "app/shell/PointerHover.h"

#include "app/ui/Btn.h"

namespace pb {

namespace {
// The button that a press at `target` would press: the first active one in its chain.
std::shared_ptr<Btn> pressableAt(engine::DisplayObject* target) {
  for (engine::DisplayObject* o = target; o; o = o->parent()) {
    if (auto* button = dynamic_cast<Btn*>(o); button && button->isActive()) {
      return std::static_pointer_cast<Btn>(button->shared_from_this());
    }
  }
  return nullptr;
}
}  // namespace

void PointerHover::hover(engine::DisplayObject* target) {
  std::shared_ptr<Btn> button = pressableAt(target);
  show(button);
  if (setCursor) setCursor(button ? runtime::PointerCursor::Hand : runtime::PointerCursor::Arrow);
}

void PointerHover::pressEnded() {
  show(nullptr);
}

void PointerHover::show(const std::shared_ptr<Btn>& button) {
  std::shared_ptr<Btn> previous = current_.lock();
  if (previous == button) return;
  if (previous) previous->setIsHover(false);
  if (button) button->setIsHover(true);
  current_ = button;
}

}  // namespace pb
