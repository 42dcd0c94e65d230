// Log-only rating component.
#include "runtime/platform/LoggingRating.h"

#include "runtime/core/EventLog.h"

namespace pb::runtime {

// Both requests log their operation with the `present_` flag and return that same flag, so a
// logged request can still report failure.
bool LoggingRating::requestReview() {
  log_.write("rating", {{"op", "review"}, {"available", present_}});
  return present_;
}

bool LoggingRating::openStorePage() {
  log_.write("rating", {{"op", "store"}, {"available", present_}});
  return present_;
}

}  // namespace pb::runtime
