// Wall-clock milliseconds of the phases of one main-loop step, so that a long frame can be
// traced to what held it: the platform's events, the script, the application's own frame, the
// schedulers and sounds, the closures handed back by workers, the picture uploads, the drawing
// and the present.
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

namespace pb::runtime {

struct StepPhases {
  enum Phase { Events, Script, App, Schedulers, Workers, Uploads, Draw, Present, Count };
  std::array<double, Count> ms{};

  double total() const {
    double sum = 0;
    for (double v : ms) sum += v;
    return sum;
  }
  static const char* name(int phase) {
    static const char* const names[Count] = {"events",  "script",  "app",  "schedulers",
                                             "workers", "uploads", "draw", "present"};
    return names[phase];
  }
  // "app 3.1, draw 12.0, ..." for the phases over `minMs`.
  std::string describe(double minMs = 0.05) const {
    std::string out;
    char buf[48];
    for (int i = 0; i < Count; ++i) {
      if (ms[i] < minMs) continue;
      std::snprintf(buf, sizeof buf, "%s%s %.1f", out.empty() ? "" : ", ", name(i), ms[i]);
      out += buf;
    }
    return out;
  }
};

// Times consecutive phases: each mark() ends the running phase and starts the next.
class PhaseTimer {
 public:
  explicit PhaseTimer(StepPhases& phases) : phases_(phases), last_(Clock::now()) { phases_.ms.fill(0); }
  void mark(StepPhases::Phase ended) {
    auto now = Clock::now();
    phases_.ms[ended] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
  }

 private:
  using Clock = std::chrono::steady_clock;
  StepPhases& phases_;
  Clock::time_point last_;
};

}  // namespace pb::runtime
