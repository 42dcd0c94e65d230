// The scroll list under a mouse wheel or touchpad: steps of a fixed size per notch, glided and
// held within the bounds (a wheel never overscrolls), refused while a finger drags the list or
// while its owner forbids scrolling.
#include <algorithm>

#include "app/Main.h"
#include "app/ui/ScrollList.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"

namespace pb {

void ScrollList::wheel(double notches) {
  if (!_isInit || !visible() || _isScrolling || _listHeight <= mHeight()) return;
  if (_allowScrollFunction && !_allowScrollFunction()) return;
  engine::Juggler& j = m->juggler();
  const bool gliding = wheelTween_ && j.contains(wheelTween_.get());
  const double from = gliding ? wheelTarget_ : content->y();
  const double target = std::clamp(from + notches * kWheelStep, lowerBound(), upperBound());
  // The wheel takes over from a flick or a snap back, as a finger would.
  j.removeTweens(content);
  j.removeDelayedCalls({this, "snapBack"});
  wheelTarget_ = target;
  wheelTween_ = j.tween(content, kWheelGlide, {{engine::props::y(content), target}}, engine::Ease::EaseOut);
}

}  // namespace pb
