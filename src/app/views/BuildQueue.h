// Work too large for one frame, spread over several: one step a frame. A step answers true to
// run again on the next frame (a view built slice by slice), false when it is done.
#pragma once

#include <deque>
#include <functional>

namespace pb {

class BuildQueue {
 public:
  void add(std::function<bool()> step) { steps_.push_back(std::move(step)); }
  // Runs the step at the front; it stays there while it asks to run again.
  void runOne() {
    if (steps_.empty()) return;
    // Taken out first: a step may add further steps.
    std::function<bool()> step = std::move(steps_.front());
    steps_.pop_front();
    if (step()) steps_.push_front(std::move(step));
  }
  // Runs everything left, for when the result is needed now.
  void runAll() {
    while (!steps_.empty()) runOne();
  }
  bool empty() const { return steps_.empty(); }

 private:
  std::deque<std::function<bool()>> steps_;
};

}  // namespace pb
