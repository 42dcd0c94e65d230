// Advertising-id consent without its native component.
#include "app/utils/AdsID.h"

#include "app/MK.h"
#include "app/Main.h"

namespace pb {

AdsID::AdsID(Main* main) : m(main) {}

void AdsID::checkAuth(const std::function<void()>& returnFunction) {
  MK::traceCS(m->log(), this, MK::getFunctionName(), "native component missing");
  if (returnFunction) returnFunction();
}

}  // namespace pb
