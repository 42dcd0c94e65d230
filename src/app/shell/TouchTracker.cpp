// Touch tracker rules: thresholds, the re-check that finds where a fling's stretch began.
#include "app/shell/TouchTracker.h"

#include <cmath>

namespace pb {

namespace {
double distance(engine::Point a, engine::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void TouchTracker::setRechecking(bool on) {
  if (rechecking_ == on) return;
  rechecking_ = on;
  if (onRecheckChange) onRecheckChange(on);
}

void TouchTracker::began(engine::Point p, double nowMs) {
  movedFlag_ = false;
  setRechecking(false);
  began_ = p;
  lastBegan_ = p;
  previousMoved_ = moved_ = start_ = stop_ = p;
  timeStart_ = timeStop_ = nowMs;
  lastRecheckMs_.reset();
  report("down");
}

void TouchTracker::moved(engine::Point p, double nowMs) {
  if (!began_) return;
  if (movedFlag_) {
    if (distance(p, moved_) >= kMoveStep) {
      moved_ = p;
      report("move");
    }
    return;
  }
  if (distance(p, *began_) >= kMoveThreshold) {
    movedFlag_ = true;
    // The first re-check runs before the moved point changes: it marks the moment the
    // threshold was passed as the start of the stretch, from the began point.
    recheck(nowMs);
    setRechecking(true);
    moved_ = p;
    report("move");
  }
}

void TouchTracker::ended(double nowMs) {
  if (!began_) return;
  setRechecking(false);
  began_.reset();
  stop_ = moved_;
  timeStop_ = nowMs;
  report("up");
}

void TouchTracker::recheck(double nowMs) {
  // Two re-checks at the same clock value (a frame's schedulers run it twice when a frame lasts
  // longer than 0.01 s) saw no time pass, so finding the finger unmoved says nothing about a stop.
  if (lastRecheckMs_ && *lastRecheckMs_ == nowMs) return;
  lastRecheckMs_ = nowMs;
  if (distance(moved_, previousMoved_) < kStillDistance) {
    start_ = moved_;
    timeStart_ = nowMs;
  }
  previousMoved_ = moved_;
}

void TouchTracker::reset() {
  setRechecking(false);
  began_.reset();
  movedFlag_ = false;
}

}  // namespace pb
