// Pointer phases to touch events: hit test at began, remembered target afterwards.
#include "engine/touch/TouchProcessor.h"

#include <cmath>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/touch/TouchEvent.h"

namespace pb::engine {

namespace {
constexpr double kMultiTapTime = 0.3;    // seconds between taps of a double tap
constexpr float kMultiTapDistance = 25;  // stage units between taps of a double tap
}  // namespace

void TouchProcessor::process(TouchPhase phase, float x, float y, double timestamp) {
  switch (phase) {
    case TouchPhase::Began:
      // A began without the previous ended (a lost release) closes the old touch first.
      if (active_) deliver(TouchPhase::Ended, lastX_, lastY_, timestamp);
      begin(x, y, timestamp);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (active_) deliver(phase, x, y, timestamp);
      break;
    case TouchPhase::Ended:
      if (active_) {
        deliver(TouchPhase::Ended, x, y, timestamp);
        active_ = false;
        chain_.clear();
      }
      break;
    case TouchPhase::Hover:
      if (!active_) hover(x, y, timestamp);
      break;
  }
}

void TouchProcessor::begin(float x, float y, double timestamp) {
  bool nearLast = std::hypot(x - lastTapX_, y - lastTapY_) < kMultiTapDistance;
  tapCount_ = (lastTapTime_ >= 0 && timestamp - lastTapTime_ < kMultiTapTime && nearLast) ? tapCount_ + 1 : 1;
  lastTapTime_ = timestamp;
  lastTapX_ = x;
  lastTapY_ = y;
  touchId_ = nextId_++;
  active_ = true;
  lastX_ = x;
  lastY_ = y;
  rememberChain(stage_.hitTest({x, y}));
  deliver(TouchPhase::Began, x, y, timestamp);
}

void TouchProcessor::hover(float x, float y, double timestamp) {
  rememberChain(stage_.hitTest({x, y}));
  deliver(TouchPhase::Hover, x, y, timestamp);
  chain_.clear();
}

void TouchProcessor::rememberChain(DisplayObject* target) {
  chain_.clear();
  for (DisplayObject* o = target; o; o = o->parent()) chain_.push_back(o->weak_from_this());
}

std::vector<std::shared_ptr<DisplayObject>> TouchProcessor::liveChain() const {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (const auto& w : chain_) {
    auto o = w.lock();
    if (o && !o->isDisposed()) chain.push_back(std::move(o));
  }
  return chain;
}

void TouchProcessor::deliver(TouchPhase phase, float x, float y, double timestamp) {
  // Strong references for the whole delivery: a listener may release what it touches.
  auto chain = liveChain();
  if (chain.empty()) return;
  Touch touch;
  touch.set(touchId_, phase, x, y, lastX_, lastY_, timestamp, tapCount_, chain.front().get());
  std::vector<const DisplayObject*> raw;
  raw.reserve(chain.size());
  for (const auto& o : chain) raw.push_back(o.get());
  touch.setChain(std::move(raw));
  lastX_ = x;
  lastY_ = y;
  TouchEvent event(touch);
  DisplayObject::dispatchAlong(event, chain);
}

}  // namespace pb::engine
