// Animates numeric properties from the values they hold when the tween starts (after its delay)
// to end values over a duration, along an easing curve; repeats (0 = forever), plays every second
// cycle backwards when reversed, calls back at start, update, repeat and completion, and hands
// over to a following tween. It holds its target weakly: when the target is released the tween
// stops at once, calls nothing more and never touches it.
//
// Stable: every public member below.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenProperty.h"

namespace pb::engine {

class Tween : public Animatable, public std::enable_shared_from_this<Tween> {
 public:
  // `target` is what removeTweens() and containsTweens() know the tween by; it may be null for a
  // tween of free-standing values. `duration` in seconds.
  Tween(const std::shared_ptr<void>& target, double duration, Ease ease = Ease::Linear);

  // Adds a property to take to `endValue`.
  Tween& animate(TweenProperty property, double endValue);
  Tween& animate(const TweenGoal& goal) { return animate(goal.property, goal.endValue); }
  // Seconds before the first cycle starts; default 0.
  Tween& setDelay(double seconds);
  // Number of cycles; 0 repeats forever; default 1.
  Tween& setRepeatCount(int count);
  // Seconds between cycles; default 0.
  Tween& setRepeatDelay(double seconds);
  // Plays every second cycle backwards; default off.
  Tween& setReverse(bool reverse);
  Tween& setEase(Ease ease);
  // A curve of the caller's instead of the enum's, mapping 0..1 progress to value progress.
  Tween& setTransition(std::function<double(double)> transition);
  // Runs when the first cycle starts (after the delay), before the start values are read, so
  // it may still set them.
  Tween& setOnStart(std::function<void()> fn);
  // Runs after every change of the values.
  Tween& setOnUpdate(std::function<void()> fn);
  // Runs when a cycle ends and another one follows.
  Tween& setOnRepeat(std::function<void()> fn);
  // Runs once the tween has finished and left its scheduler, so it may schedule it again.
  Tween& setOnComplete(std::function<void()> fn);
  // Scheduled on the same scheduler once this one has finished.
  Tween& setNextTween(std::shared_ptr<Tween> next);
  // Sets values to whole numbers (nearest, halves upwards).
  Tween& setRoundToInt(bool round);

  // Restarts from the beginning (start values are read again when it starts).
  void reset();
  void advanceTime(double seconds) override;

  double totalTime() const { return totalTime_; }
  // Seconds into the current cycle; negative during the delay.
  double currentTime() const { return currentTime_; }
  // Progress of the current cycle, 0 to 1, before easing.
  double progress() const;
  double delay() const { return delay_; }
  int repeatCount() const { return repeatCount_; }
  bool reverse() const { return reverse_; }
  Ease ease() const { return ease_; }
  // -1 before the first cycle started, then 0, 1, ...
  int currentCycle() const { return currentCycle_; }
  bool isComplete() const { return complete_; }
  bool hasTarget() const { return hasTarget_; }
  // Null once the target has been released.
  std::shared_ptr<void> target() const { return target_.lock(); }
  // The target's address as given at construction; for comparisons only, never dereferenced.
  const void* targetAddress() const { return targetAddress_; }
  bool isTarget(const std::weak_ptr<void>& object) const;
  const std::shared_ptr<Tween>& nextTween() const { return nextTween_; }

 private:
  struct Channel {
    TweenProperty property;
    double start = 0;
    double end = 0;
  };
  bool targetGone() const;
  void applyValues(double ratio);
  // One step of at most the rest of the current cycle; returns the time left over, or a
  // negative value when the tween must not go on.
  double step(double time);
  // False when a callback stopped the tween or scheduled it anew.
  bool stillRunning(AnimationId id, Juggler* juggler) const;

  std::weak_ptr<void> target_;
  const void* targetAddress_ = nullptr;
  bool hasTarget_ = false;
  std::vector<Channel> channels_;
  double totalTime_;
  double currentTime_ = 0;
  double delay_ = 0;
  double repeatDelay_ = 0;
  int repeatCount_ = 1;
  int currentCycle_ = -1;
  bool reverse_ = false;
  bool roundToInt_ = false;
  bool complete_ = false;
  Ease ease_;
  std::function<double(double)> transition_;
  std::function<void()> onStart_, onUpdate_, onRepeat_, onComplete_;
  std::shared_ptr<Tween> nextTween_;
};

}  // namespace pb::engine
