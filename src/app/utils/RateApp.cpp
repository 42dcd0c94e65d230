// Rate prompt counting and the store fallback.
#include "app/utils/RateApp.h"

#include "app/CONST.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "runtime/host/Services.h"
#include "runtime/platform/Rating.h"
#include "runtime/platform/UrlOpener.h"

namespace pb {

// Counts calls to show in the stored settings and requests a review prompt at chosen counts;
// gotoShop opens the store page through the same rating component or, failing that, a link. The
// constructor only traces a missing component, so both methods test for it again.
RateApp::RateApp(Main* main) : m(main) {
  if (!m->rt().rating || !m->rt().rating->available())
    MK::traceCS(m->log(), this, "RateApp: no rating component");
}

bool RateApp::show() {
  m->so->add("rateCounter", 1);
  long long counter = m->so->readInt("rateCounter", 0);
  MK::traceCS(m->log(), this, MK::getFunctionName(), m->so->readBool("rateClick"),
              m->so->readInt("runCounter"), counter);
  // The 51st call stores 0, so the next one counts as 1 and the cycle starts over.
  if (counter > 50) {
    m->so->write("rateCounter", 0);
    counter = 0;
  }
  if (counter == 2 || counter == 5 || counter == 7 || counter == 20) {
    if (auto* rating = m->rt().rating; rating && rating->available()) rating->requestReview();
    // True means the count was reached, even with no rating component to ask.
    return true;
  }
  return false;
}

void RateApp::gotoShop(const std::string& forceStore) {
  m->so->write("rateClick", true);
  auto* rating = m->rt().rating;
  if (rating && rating->available() && rating->openStorePage()) return;
  std::string store = forceStore.empty() ? m->os() : forceStore;
  std::string link = CONST::getLink(m->config(), store);
  if (!link.empty() && m->rt().urls) m->rt().urls->open(link);
}

}  // namespace pb
