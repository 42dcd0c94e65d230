// Frame deadlines for the real-time loop.
#include "runtime/host/FramePacer.h"

#include <algorithm>
#include <thread>

namespace pb::runtime {

void FramePacer::wait(int framesPerSecond, bool presentedWithVsync) {
  auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(1, framesPerSecond)));
  auto now = Clock::now();
  presentedWithVsync = presentedWithVsync && vsyncWaited(now, period);
  // A loop up to six periods late (100 ms at 60 frames per second) keeps its old schedule, and
  // sleeping until a deadline already past returns at once. Beyond that the deadlines restart from
  // now.
  if (!started_ || presentedWithVsync || now - deadline_ > kMaxCatchUpFrames * period) {
    started_ = true;
    deadline_ = now + (presentedWithVsync ? Clock::duration::zero() : period);
    if (presentedWithVsync) return;
  } else {
    deadline_ += period;
  }
  std::this_thread::sleep_until(deadline_);
  lastWait_ = Clock::now();
}

bool FramePacer::vsyncWaited(Clock::time_point now, Clock::duration period) {
  if (!trustsVsync_) return false;
  bool fast = started_ && now - lastWait_ < period / 2;
  // One present that took long enough clears the count, but trust once lost is not regained by
  // this pacer.
  fastPresents_ = fast ? fastPresents_ + 1 : 0;
  if (fastPresents_ >= kFastPresents) trustsVsync_ = false;
  lastWait_ = now;
  return trustsVsync_;
}

}  // namespace pb::runtime
