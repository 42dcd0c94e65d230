// The random-input script generator.
#include "runtime/host/RandomScript.h"

#include <cstdio>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>

namespace pb::runtime {
namespace {

// Screen shapes a device or window may turn or be resized to, as width x height.
constexpr std::pair<int, int> kShapes[] = {{1080, 2400}, {2400, 1080}, {1536, 2048}, {2048, 1536},
                                           {2560, 1080}, {1280, 720},  {1920, 1080}};

// Makes one script and keeps a small model of the device while doing so: the current screen size,
// whether the application is deactivated and when back was last pressed. event() and key() consult
// and update that model so that each command fits the ones before it.
class Generator {
 public:
  explicit Generator(const RandomScriptOptions& o) : o_(o), rng_(o.seed), w_(o.width), h_(o.height) {}

  std::string run() {
    double t = o_.startTime;
    for (int i = 0; i < o_.events; ++i) {
      line(t, event(t));
      t += uniform(o_.minGap, o_.maxGap);
    }
    // A deactivation may have been the last event drawn; this closes it before the quit.
    if (inactive_) line(t, "activate");
    line(t + 1, "quit");
    return out_.str();
  }

 private:
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  // Both ends of the distribution are inclusive, hence n - 1; `n` must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::string point() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d %d", pick(w_), pick(h_));
    return buf;
  }

  std::string event(double t) {
    if (inactive_) {
      inactive_ = false;
      return "activate";
    }
    // Out of 100 rolls about 45 are taps, 15 drags, 28 keys, 6 resizes and 6 deactivations. While
    // the application is inactive no roll is made, since the next event has to be the activation.
    int roll = pick(100);
    if (roll < 45) return "tap " + point();
    if (roll < 60) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %.2f", uniform(0.1, 0.8));
      return "drag " + point() + " " + point() + buf;
    }
    if (roll < 88) return "key " + key(t);
    if (roll < 94) {
      auto [w, h] = kShapes[pick(static_cast<int>(std::size(kShapes)))];
      // Later points are drawn within the new size, so taps and drags stay on the resized screen.
      w_ = w;
      h_ = h;
      return "resize " + std::to_string(w) + " " + std::to_string(h);
    }
    inactive_ = true;
    return "deactivate";
  }

  std::string key(double t) {
    static const char* keys[] = {"enter", "left", "right", "up", "down", "menu", "back"};
    std::string k = keys[pick(7)];
    if (k == "back") {
      // A back drawn too soon becomes "enter" and does not move `lastBack_`. After a back at 20.0,
      // one drawn at 21.5 is replaced and one at 22.6 goes through.
      if (t - lastBack_ < 2.5) return "enter";
      lastBack_ = t;
    }
    return k;
  }

  void line(double t, const std::string& command) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f ", t);
    out_ << buf << command << "\n";
  }

  RandomScriptOptions o_;
  std::mt19937 rng_;
  int w_, h_;
  bool inactive_ = false;
  // Far enough in the past that the first back passes: at the default start time of 12 the
  // distance is 112 seconds.
  double lastBack_ = -100;
  std::ostringstream out_;
};

}  // namespace

std::string randomScript(const RandomScriptOptions& options) {
  return Generator(options).run();
}

}  // namespace pb::runtime
