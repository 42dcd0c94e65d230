// Tween timing: delay, cycles with carried-over time, reversing, easing and the callbacks in the
// order the scheduler's rules need.
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"

namespace pb::engine {

namespace {
// A zero duration would never pass the "cycle ended" test; the classic engines use the same floor.
constexpr double kMinDuration = 0.0001;
}  // namespace

Tween::Tween(const std::shared_ptr<void>& target, double duration, Ease ease)
    : target_(target),
      targetAddress_(target.get()),
      hasTarget_(target != nullptr),
      totalTime_(std::max(kMinDuration, duration)),
      ease_(ease) {}

Tween& Tween::animate(TweenProperty property, double endValue) {
  if (property.get && property.set) channels_.push_back({std::move(property), std::nan(""), endValue});
  return *this;
}

Tween& Tween::setDelay(double seconds) {
  // The delay is stored as negative time before the first cycle.
  currentTime_ = currentTime_ + delay_ - seconds;
  delay_ = seconds;
  return *this;
}

Tween& Tween::setRepeatCount(int count) {
  repeatCount_ = std::max(0, count);
  return *this;
}
Tween& Tween::setRepeatDelay(double seconds) {
  repeatDelay_ = std::max(0.0, seconds);
  return *this;
}
Tween& Tween::setReverse(bool reverse) {
  reverse_ = reverse;
  return *this;
}
Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  transition_ = nullptr;
  return *this;
}
Tween& Tween::setTransition(std::function<double(double)> transition) {
  transition_ = std::move(transition);
  return *this;
}
Tween& Tween::setOnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::setOnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::setOnRepeat(std::function<void()> fn) {
  onRepeat_ = std::move(fn);
  return *this;
}
Tween& Tween::setOnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::setNextTween(std::shared_ptr<Tween> next) {
  nextTween_ = std::move(next);
  return *this;
}
Tween& Tween::setRoundToInt(bool round) {
  roundToInt_ = round;
  return *this;
}

void Tween::reset() {
  currentTime_ = -delay_;
  currentCycle_ = -1;
  complete_ = false;
  for (auto& c : channels_) c.start = std::nan("");
}

double Tween::progress() const {
  return std::clamp(currentTime_ / totalTime_, 0.0, 1.0);
}

bool Tween::isTarget(const std::weak_ptr<void>& object) const {
  return hasTarget_ && !target_.owner_before(object) && !object.owner_before(target_);
}

bool Tween::targetGone() const {
  if (hasTarget_ && target_.expired()) return true;
  return std::any_of(channels_.begin(), channels_.end(),
                     [](const Channel& c) { return !c.property.isAlive(); });
}

bool Tween::stillRunning(AnimationId id, Juggler* juggler) const {
  return this->id() == id && this->juggler() == juggler;
}

void Tween::applyValues(double ratio) {
  bool reversed = reverse_ && currentCycle_ % 2 == 1;
  double t = reversed ? 1.0 - ratio : ratio;
  double eased = transition_ ? transition_(t) : applyEase(ease_, t);
  for (auto& c : channels_) {
    if (std::isnan(c.start)) c.start = c.property.get();
    double v = c.start + (c.end - c.start) * eased;
    c.property.set(roundToInt_ ? std::floor(v + 0.5) : v);
  }
}

void Tween::advanceTime(double time) {
  if (time <= 0 || complete_) return;
  // A tween of no length in time and no repeat delay completes one cycle per advance, so that
  // "forever" cannot spin here.
  bool oneCycleOnly = totalTime_ <= kMinDuration && repeatDelay_ <= 0;
  double rest = time;
  while (rest > 0) {
    rest = step(rest);
    if (oneCycleOnly) break;
  }
}

double Tween::step(double time) {
  if (targetGone()) {
    // Never touch what was released: leave quietly, without callbacks.
    complete_ = true;
    removeFromJuggler();
    return -1;
  }
  AnimationId id = this->id();
  Juggler* owner = juggler();
  double previousTime = currentTime_;
  double restTime = totalTime_ - currentTime_;
  double carryOver = time > restTime ? time - restTime : 0.0;
  currentTime_ = std::min(totalTime_, currentTime_ + time);
  if (currentTime_ <= 0) return 0;  // still waiting for the delay

  if (currentCycle_ < 0 && previousTime <= 0) {
    currentCycle_ = 0;
    if (onStart_) {
      onStart_();
      if (!stillRunning(id, owner) || targetGone()) return -1;
    }
  }
  applyValues(currentTime_ / totalTime_);
  if (onUpdate_) {
    onUpdate_();
    if (!stillRunning(id, owner)) return -1;
  }
  if (previousTime < totalTime_ && currentTime_ >= totalTime_) {
    if (repeatCount_ == 0 || currentCycle_ + 1 < repeatCount_) {
      currentTime_ = -repeatDelay_;
      ++currentCycle_;
      if (onRepeat_) {
        onRepeat_();
        if (!stillRunning(id, owner)) return -1;
      }
    } else {
      complete_ = true;
      auto keepAlive = weak_from_this().lock();
      Juggler* juggler = owner;
      // Out of the scheduler before the callback, so the callback may schedule it again.
      removeFromJuggler();
      if (onComplete_) onComplete_();
      if (nextTween_ && juggler) juggler->add(nextTween_);
      return -1;
    }
  }
  return carryOver;
}

}  // namespace pb::engine
