// Follows the one touch on the content and reports it as "down", "move" (after 30 units, then
// every 4 units) and "up", keeping the start of the latest unbroken stretch of movement so a
// fling is measured over that stretch only. The owner runs `recheck` every 0.01 s while
// `rechecking` is true and decides which touches reach it at all.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/geom/Geometry.h"

namespace pb {

class TouchTracker {
 public:
  static constexpr double kMoveThreshold = 30;  // units before the first "move"
  static constexpr double kMoveStep = 4;        // units between later "move" reports
  static constexpr double kStillDistance = 5;   // less than this between re-checks: stopped

  // Where reports go ("down", "move", "up").
  std::function<void(const std::string&)> send;
  // Called with true when the movement re-check must start running, false when it must stop.
  std::function<void(bool)> onRecheckChange;

  void began(engine::Point p, double nowMs);
  void moved(engine::Point p, double nowMs);
  void ended(double nowMs);
  // The movement re-check (every 0.01 s while a moving touch is followed).
  void recheck(double nowMs);
  // Forgets the followed touch without a report (a blocking message opened meanwhile).
  void reset();

  bool following() const { return began_.has_value(); }
  bool rechecking() const { return rechecking_; }
  engine::Point began() const { return began_.value_or(lastBegan_); }
  engine::Point moved() const { return moved_; }
  engine::Point start() const { return start_; }
  engine::Point stop() const { return stop_; }
  double timeStart() const { return timeStart_; }
  double timeStop() const { return timeStop_; }

 private:
  void setRechecking(bool on);
  void report(const char* data) {
    if (send) send(data);
  }

  std::optional<engine::Point> began_;
  engine::Point lastBegan_;
  engine::Point moved_, previousMoved_, start_, stop_;
  double timeStart_ = 0, timeStop_ = 0;
  std::optional<double> lastRecheckMs_;
  bool movedFlag_ = false;
  bool rechecking_ = false;
};

}  // namespace pb
