// Paces the real-time main loop at the platform's frame rate. Each frame has a deadline one
// frame period after the previous one; the loop waits only for what is left of it, so the time
// a step takes is not added on top of a fixed sleep. A display with vertical sync paces the
// frames it presents itself, as long as it does: a present said to wait for the display that
// keeps returning within half a period (a virtual or software display, a driver that ignores
// the swap interval) would let the loop spin, so after kFastPresents of them in a row the
// pacer keeps the deadlines itself. A frame that overran its deadline by more than a period starts
// the count again instead of rushing to catch up.
#pragma once

#include <chrono>

namespace pb::runtime {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Waits until the next deadline at `framesPerSecond`; returns at once (and takes the present
  // as the frame's start) when a vertically synchronised present already waited for the display.
  void wait(int framesPerSecond, bool presentedWithVsync);
  // The deadline the next wait will sleep until.
  Clock::time_point deadline() const { return deadline_; }
  // False once presents said to be synchronised came too fast to be.
  bool trustsVsync() const { return trustsVsync_; }
  static constexpr int kFastPresents = 5;

 private:
  // Whether this present waited for the display, judged by the time since the last wait.
  bool vsyncWaited(Clock::time_point now, Clock::duration period);

  static constexpr int kMaxCatchUpFrames = 6;
  Clock::time_point lastWait_{};
  int fastPresents_ = 0;
  bool trustsVsync_ = true;
  Clock::time_point deadline_ = Clock::now();
  bool started_ = false;
};

}  // namespace pb::runtime
