// Local notifications without their native component.
#include "app/utils/Notyfications.h"

#include "app/MK.h"
#include "app/Main.h"

namespace pb {

namespace {
// Answers the notification calls with trace lines alone: every operation writes this shared text
// to the main object's log and changes no state. The calls therefore need no particular order.
constexpr const char* kMissing = "native component missing";
}

Notyfications::Notyfications(Main* main) : m(main) {}

void Notyfications::init(bool openDeviceSettings, bool requestAuthorisation) {
  MK::traceCS(m->log(), this, MK::getFunctionName(), kMissing, openDeviceSettings, requestAuthorisation);
}

void Notyfications::clearAll() {
  MK::traceCS(m->log(), this, MK::getFunctionName(), kMissing);
}

void Notyfications::add(std::chrono::system_clock::time_point fireDate, const std::string& title,
                        const std::string& body, const std::string& largeIcon) {
  (void)fireDate;
  (void)body;
  (void)largeIcon;
  // Only the title reaches the trace; the date, body and icon are dropped.
  MK::traceCS(m->log(), this, MK::getFunctionName(), kMissing, title);
}

bool Notyfications::isRegistered() const {
  MK::traceCS(m->log(), this, MK::getFunctionName(), kMissing);
  // Callers get the same answer even after init or add.
  return false;
}

}  // namespace pb
