// The scheduler of tweens and delayed calls. The application makes two: the engine scheduler,
// whose time scale pauses every view animation and which is not advanced while the engine is
// stopped, and the free scheduler, which nothing pauses.
//
// Rules callers rely on: every add returns an id never given out again; objects added during an
// advance start on the next one; removal during an advance is safe (the slot is emptied and
// compacted after the advance); a finished tween or call leaves before its completion callback
// runs, so the callback may schedule it again.
//
// Stable: every public member below.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"

namespace pb::engine {

class Juggler {
 public:
  Juggler() = default;
  ~Juggler();
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;

  // Schedules an object; an object scheduled here already keeps its id; one scheduled on another
  // juggler moves here. Returns 0 for null.
  AnimationId add(const std::shared_ptr<Animatable>& object);
  // Makes, schedules and returns a tween of `target` (for chaining its setters).
  std::shared_ptr<Tween> tween(const std::shared_ptr<void>& target, double duration,
                               std::initializer_list<TweenGoal> goals, Ease ease = Ease::Linear);
  // Calls `fn` after `delay` seconds; `key` lets removeDelayedCalls() cancel it.
  AnimationId delayedCall(std::function<void()> fn, double delay, CallKey key = {});
  // Calls `fn` every `interval` seconds, `repeatCount` times (0: forever).
  AnimationId repeatCall(std::function<void()> fn, double interval, int repeatCount, CallKey key = {});

  bool remove(const Animatable* object);
  bool removeByID(AnimationId id);
  bool containsID(AnimationId id) const;
  bool contains(const Animatable* object) const;
  // Stops every tween of `target` (matched by ownership, so any pointer type to it works; or by
  // the address given at construction). Returns how many were removed.
  int removeTweens(const std::weak_ptr<void>& target);
  int removeTweens(const void* targetAddress);
  bool containsTweens(const std::weak_ptr<void>& target) const;
  bool containsTweens(const void* targetAddress) const;
  // Cancels the pending delayed calls with exactly this key.
  int removeDelayedCalls(const CallKey& key);
  // Cancels everything (tweens and calls) scheduled with this owner in its key.
  int removeAll(const void* owner);
  // Removes everything.
  void purge();

  // Advances every scheduled object by `seconds` × the time scale.
  void advanceTime(double seconds);
  // Multiplies the time of every advance; 0 pauses; default 1.
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Scheduler seconds passed so far (scaled).
  double elapsedTime() const { return elapsed_; }
  // Objects scheduled now.
  int size() const;

 private:
  friend class Animatable;
  struct Slot {
    AnimationId id;
    std::shared_ptr<Animatable> object;
  };
  template <class Pred>
  int removeIf(Pred pred);
  void detach(Slot& slot);
  void compact();

  std::vector<Slot> slots_;
  double timeScale_ = 1;
  double elapsed_ = 0;
  int advancing_ = 0;
  bool hasHoles_ = false;
};

}  // namespace pb::engine
