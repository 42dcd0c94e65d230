// Frame deadlines for the real-time loop.
#include "runtime/host/FramePacer.h"

#include <algorithm>
#include <thread>

namespace pb::runtime {

void FramePacer::wait(int framesPerSecond, bool presentedWithVsync) {
  auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(1, framesPerSecond)));
  auto now = Clock::now();
  // Starts afresh on the first call, after a vsync present, or when over six periods late (100 ms
  // at 60 fps). Smaller delays keep the old rhythm, and a deadline already past does not sleep.
  if (!started_ || presentedWithVsync || now - deadline_ > kMaxCatchUpFrames * period) {
    started_ = true;
    deadline_ = now + (presentedWithVsync ? Clock::duration::zero() : period);
    if (presentedWithVsync) return;
  } else {
    deadline_ += period;
  }
  std::this_thread::sleep_until(deadline_);
}

}  // namespace pb::runtime
