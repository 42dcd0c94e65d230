// Log-only rating component.
#include "runtime/platform/LoggingRating.h"

#include "runtime/core/EventLog.h"

namespace pb::runtime {

// Logs the request whether or not the component is present, then returns that same flag as the
// outcome.
bool LoggingRating::requestReview() {
  EventLog::instance().write("rating", {{"op", "review"}, {"available", present_}});
  return present_;
}

bool LoggingRating::openStorePage() {
  EventLog::instance().write("rating", {{"op", "store"}, {"available", present_}});
  return present_;
}

}  // namespace pb::runtime
