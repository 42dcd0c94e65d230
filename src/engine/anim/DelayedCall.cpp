// Delayed and repeated calls with carried-over time.
#include "engine/anim/DelayedCall.h"

#include <algorithm>

#include "engine/anim/Juggler.h"

namespace pb::engine {

DelayedCall::DelayedCall(std::function<void()> fn, double delay, int repeatCount)
    : fn_(std::move(fn)), totalTime_(std::max(0.0, delay)), repeatCount_(std::max(0, repeatCount)) {}

void DelayedCall::reset(double delay) {
  totalTime_ = std::max(0.0, delay);
  currentTime_ = 0;
  calls_ = 0;
  complete_ = false;
}

void DelayedCall::advanceTime(double seconds) {
  if (complete_) return;
  currentTime_ += seconds;
  while (currentTime_ >= totalTime_ && !complete_) {
    ++calls_;
    if (repeatCount_ != 0 && calls_ >= repeatCount_) {
      complete_ = true;
      // Out of the scheduler before the call, so the call may schedule it again.
      auto fn = fn_;
      removeFromJuggler();
      if (fn) fn();
      return;
    }
    AnimationId id = this->id();
    Juggler* owner = juggler();
    currentTime_ -= totalTime_;
    if (fn_) fn_();
    // A call of no interval runs once per advance; a cancelled one stops at once.
    if (totalTime_ <= 0 || this->id() != id || juggler() != owner) return;
  }
}

}  // namespace pb::engine
