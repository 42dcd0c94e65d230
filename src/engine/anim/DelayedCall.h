// A function called after a delay, optionally again at that interval a number of times (0 =
// forever). It carries a key so that the pending calls of one function can be cancelled, since
// std::function cannot be compared.
//
// Stable: every public member below.
#pragma once

#include <functional>

#include "engine/anim/Animatable.h"

namespace pb::engine {

class DelayedCall : public Animatable {
 public:
  // `delay` in seconds; `repeatCount` 1 calls once, 0 forever.
  DelayedCall(std::function<void()> fn, double delay, int repeatCount = 1);

  void advanceTime(double seconds) override;
  // Starts the waiting again.
  void reset(double delay);

  double totalTime() const { return totalTime_; }
  double currentTime() const { return currentTime_; }
  int repeatCount() const { return repeatCount_; }
  // Calls made since the last reset.
  int callCount() const { return calls_; }
  bool isComplete() const { return complete_; }

 private:
  std::function<void()> fn_;
  double totalTime_;
  double currentTime_ = 0;
  int repeatCount_;
  int calls_ = 0;
  bool complete_ = false;
};

}  // namespace pb::engine
