// Mapping of application events onto analytics events.
#include "app/utils/FirebaseAnalytics.h"

#include "app/MK.h"
#include "app/Main.h"
#include "runtime/host/Services.h"
#include "runtime/platform/Analytics.h"

namespace pb {

// Turns two application event names into calls on the platform's analytics client. The constructor
// asks once whether that client is available and keeps the answer. addEvent traces every event
// first, then stops there if the answer was no.
FirebaseAnalytics::FirebaseAnalytics(Main* main) : m(main) {
  available_ = m->rt().analytics && m->rt().analytics->available();
  if (!available_) MK::traceCS(m->log(), this, "FirebaseAnalytics: no analytics client");
}

void FirebaseAnalytics::addEvent(const std::string& type, const std::vector<std::string>& args) {
  MK::traceCS(m->log(), this, MK::getFunctionName(), type, args.size() > 0 ? args[0] : "",
              args.size() > 1 ? args[1] : "", args.size() > 2 ? args[2] : "", args.size() > 3 ? args[3] : "");
  if (!available_) return;
  if (type == "app_open") {
    m->rt().analytics->logEvent("app_open", {});
  } else if (type == "story_played") {
    // Without an argument the item id goes out as an empty string and the event is still logged.
    m->rt().analytics->logEvent("view_item", {{"item_id", args.empty() ? "" : args[0]}});
  } else {
    MK::traceCS(m->log(), this, "unknown analytics event", type);
  }
}

}  // namespace pb
