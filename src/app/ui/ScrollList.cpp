// The scroll list: drag, flick, bounds, snap back and scrolling on request, all driven by the
// main object's "touch" reports and animated on the engine scheduler.
#include "app/ui/ScrollList.h"

#include <cmath>

#include "app/MK.h"
#include "app/Main.h"
#include "engine/anim/Juggler.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {

// Lets a finger, a flick or a call move a tall container behind a fixed window. Until init has
// built the mask, subscribed to the touch reports and measured the content, nothing scrolls. After
// that onTouch turns down, move and up into a drag, and on release chooses a snap back or a flick.
// The content's y is the one shared position, and a new motion first clears the tweens of the old
// one. The range comes from the height measured in init, so children added later count only after
// another init.
constexpr double kFlickMinDistance = 30;  // stage units a stroke must exceed
constexpr double kFlickMinTime = 0.01;    // milliseconds a stroke must exceed
constexpr double kSnapBackTime = 0.3;
constexpr double kSnapBackDelay = 0.05;

}  // namespace

// The content exists from construction, so owners can fill it before init measures it.
ScrollList::ScrollList(Main* main) : m(main) {
  content = std::make_shared<engine::DisplayObjectContainer>();
  addChild(content);
}

ScrollList::~ScrollList() {
  unsubscribe();
}

void ScrollList::dispose() {
  unsubscribe();
  DisplayObjectContainer::dispose();
}

// Runs from dispose and again from the destructor; the zeroed key makes the second pass skip the
// listener. The listener, the delayed snap back and the flick's update callback capture this list,
// so they must be gone before it is. Tweens are registered on the content rather than on the list,
// hence the separate removal.
void ScrollList::unsubscribe() {
  if (!m) return;
  if (touchKey_ != 0) m->removeTouchListener(touchKey_);
  touchKey_ = 0;
  if (engine::Juggler* j = m->rt().engineJuggler) {
    j->removeAll(this);
    if (content) j->removeTweens(content);
  }
}

void ScrollList::init(int maskX, int maskY, unsigned maskWidth, unsigned maskHeight, int modTouchX,
                      int modTouchY, std::function<bool()> allowScrollFunction, bool allowOutOfScale) {
  _allowScrollFunction = allowScrollFunction ? std::move(allowScrollFunction) : [] { return true; };
  _allowOutOfScale = allowOutOfScale;
  // A repeated init only moves the window and measures again. Subscribing twice would handle each
  // report twice and lose the first key, leaving that listener impossible to remove.
  if (!_isInit) {
    contentMask = std::make_shared<engine::Quad>(1, 1);
    // As a child of the list the window stays put while the content moves under it.
    addChild(contentMask);
    touchKey_ = m->addTouchListener([this](const std::string& data) {
      onTouch(data, {m->touchPointBegan(), m->touchPointMoved(), m->touchPointStart(), m->touchPointStop(),
                     m->touchTimeStart(), m->touchTimeStop()});
    });
    content->setMask(contentMask);
    _isInit = true;
  }
  contentMask->setPosition(static_cast<float>(maskX), static_cast<float>(maskY));
  contentMask->setSize(static_cast<float>(maskWidth), static_cast<float>(maskHeight));
  listBound = {static_cast<float>(maskX + modTouchX), static_cast<float>(maskY + modTouchY),
               static_cast<float>(maskWidth), static_cast<float>(maskHeight)};
  resetPosition();
  _listHeight = content->height();
}

double ScrollList::mHeight() const {
  return contentMask ? contentMask->quadHeight() : 0;
}
double ScrollList::upperBound() const {
  return contentMask ? contentMask->y() : 0;
}
// With the window at y 100, 800 high, and content 2000 high, this gives 100 + 800 - 2000 = -1100,
// so y runs from -1100 to 100. For content shorter than the window it lies below the upper bound
// on screen, an inverted range that a drag avoids by requiring tall content.
double ScrollList::lowerBound() const {
  return upperBound() + mHeight() - _listHeight;
}

void ScrollList::resetPosition() {
  if (!contentMask) return;
  content->setPosition(contentMask->x(), contentMask->y());
}

// The threshold is subtracted before dividing, so speed grows from zero at the shortest accepted
// stroke instead of jumping. A stroke of -330 units in 100 ms gives (330 - 30) / 100 = 3 units per
// millisecond; the sign of d is put back on the distance afterwards. The negated test also rejects
// NaN.
std::optional<ScrollList::Flick> ScrollList::flickFor(double d, double t) {
  if (!(std::fabs(d) > kFlickMinDistance && t > kFlickMinTime)) return std::nullopt;
  const double v = (std::fabs(d) - kFlickMinDistance) / t;
  Flick f;
  f.distance = std::trunc(MK::valueEquivalent(v, 0, 30, 0, 12500)) * (d < 0 ? -1 : 1);
  f.time = MK::valueEquivalent(v, 0, 10, 1.5, 3);
  return f;
}

void ScrollList::onTouch(const std::string& data, const TouchReadings& r) {
  const bool tall = _listHeight > mHeight();
  if (data == "down") {
    _touchStoppedGlide = false;
    // Reports arrive for touches anywhere and while the list is hidden, so a drag has to be
    // admitted here; later moves and ups are ignored without it.
    if (!visible() || !_allowScrollFunction || !_allowScrollFunction() || !listBound.contains(r.began))
      return;
    // A finger put on a gliding list catches it; what lies under the finger was moving and is
    // not what the child meant to press.
    _touchStoppedGlide = m->juggler().containsTweens(std::weak_ptr<void>(content));
    m->juggler().removeTweens(content);
    // A snap back still waiting from an earlier flick would otherwise pull the content away in the
    // middle of the drag.
    m->juggler().removeDelayedCalls({this, "snapBack"});
    startTouchContentY = content->y();
    _isScrolling = true;
    _isOutOfScale = false;
  } else if (data == "move") {
    if (!_isScrolling || !tall) return;
    // Measured from the start of the drag, not added up per report, so no error builds up: from y
    // -200, a finger going from 900 to 700 puts the content at -400.
    double y = startTouchContentY - (r.began.y - r.moved.y);
    if (!_allowOutOfScale) y = std::clamp(y, lowerBound(), upperBound());
    content->setY(static_cast<float>(y));
  } else if (data == "up") {
    if (!_isScrolling) return;
    _isScrolling = false;
    if (!tall) return;
    const double y = content->y();
    // Being out of bounds wins over a flick: content dragged past an edge returns even after a
    // fast stroke.
    if (y > upperBound() || y < lowerBound()) {
      snapBack();
    } else if (auto f = flickFor(r.stop.y - r.start.y, r.timeStop - r.timeStart)) {
      startFlick(*f);
    }
  }
}

void ScrollList::startFlick(const Flick& f) {
  auto tween = m->juggler().tween(content, f.time, {{engine::props::y(content), content->y() + f.distance}},
                                  engine::Ease::EaseOut);
  // The flick's target is not limited beforehand, so each update checks the bounds instead.
  tween->setOnUpdate([this] {
    const double y = content->y(), upper = upperBound(), lower = lowerBound();
    if (y <= upper && y >= lower) return;
    if (!_allowOutOfScale) {
      content->setY(static_cast<float>(y > upper ? upper : lower));
      m->juggler().removeTweens(content);
    } else if (!_isOutOfScale) {
      // The glide keeps running during the short delay and updates again; the flag keeps those
      // updates from queueing more snap backs. The next accepted down clears it.
      _isOutOfScale = true;
      m->juggler().delayedCall([this] { snapBack(); }, kSnapBackDelay, {this, "snapBack"});
    }
  });
}

void ScrollList::snapBack() {
  const double y = content->y();
  if (y > upperBound()) {
    animateTo(upperBound(), kSnapBackTime, engine::Ease::EaseOut);
  } else if (y < lowerBound()) {
    animateTo(lowerBound(), kSnapBackTime, engine::Ease::EaseOut);
  }
}

// Two tweens on y would overwrite each other, so the old ones go first; a running flick loses its
// bounds check along with its tween.
std::shared_ptr<engine::Tween> ScrollList::animateTo(double y, double seconds, engine::Ease ease) {
  m->juggler().removeTweens(content);
  return m->juggler().tween(content, seconds, {{engine::props::y(content), y}}, ease);
}

// Does not ask the owner's permission function, which governs only the user's own scrolling.
std::shared_ptr<engine::Tween> ScrollList::scrollToY(int cordY, double animTime) {
  if (!_isInit) return nullptr;
  const double upper = upperBound(), lower = lowerBound();
  const double target = cordY > upper ? upper : (cordY < lower ? lower : cordY);
  return animateTo(target, animTime, engine::Ease::EaseInOut);
}

}  // namespace pb
