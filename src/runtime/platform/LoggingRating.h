// Rating on the desktop and headless: no store component exists there. Requests go to the event
// log (kind "rating", op "review" or "store"); without `present` both report failure, so the
// caller falls back to opening the store link.
#pragma once

#include "runtime/platform/Rating.h"

namespace pb::runtime {

class EventLog;

class LoggingRating : public Rating {
 public:
  // `present`: emulate a device with the component (false, as on the desktop).
  explicit LoggingRating(EventLog& log, bool present = false) : log_(log), present_(present) {}
  bool available() const override { return present_; }
  bool requestReview() override;
  bool openStorePage() override;

 private:
  EventLog& log_;
  bool present_;
};

}  // namespace pb::runtime
