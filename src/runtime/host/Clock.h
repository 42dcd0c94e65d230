// The application's clock. On the virtual clock every frame lasts exactly 1/60 s whatever the
// wall clock does, so a headless run is repeatable and a three-minute story plays in seconds;
// the real clock follows the wall clock.
#pragma once

#include <chrono>

namespace pb::runtime {

class Clock {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit Clock(bool virtualTime) : virtual_(virtualTime), start_(std::chrono::steady_clock::now()) {
    last_ = start_;
  }

  // Moves the clock on by one frame and returns the frame's length in seconds.
  double tick() {
    if (virtual_) {
      ++frames_;
      now_ = frames_ * kFrame;
      return kFrame;
    }
    auto t = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(t - last_).count();
    last_ = t;
    // A stall (a debugger, a suspended laptop) must not fast-forward every animation at once.
    if (dt > 0.25) dt = 0.25;
    now_ += dt;
    return dt;
  }

  // Seconds since start on this clock.
  double now() const { return now_; }
  bool isVirtual() const { return virtual_; }
  // Wall-clock milliseconds since the Unix epoch, for touch times; on the virtual clock an
  // epoch offset plus virtual time, so flick speeds are repeatable too.
  double epochMilliseconds() const {
    if (virtual_) return 1.7e12 + now_ * 1000.0;
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

 private:
  bool virtual_;
  long long frames_ = 0;
  double now_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace pb::runtime
