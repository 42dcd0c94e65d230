// Analytics on the desktop and headless: there is no analytics client there, so events only go
// to the event log (kind "analytics"). `available` lets a headless run emulate a phone that has one.
#pragma once

#include "runtime/platform/Analytics.h"

namespace pb::runtime {

class EventLog;

class LoggingAnalytics : public Analytics {
 public:
  // `present`: what available() answers (false, as on the desktop).
  explicit LoggingAnalytics(EventLog& log, bool present = false) : log_(log), present_(present) {}
  bool available() const override { return present_; }
  void logEvent(const std::string& name, const std::map<std::string, std::string>& params) override;

 private:
  EventLog& log_;
  bool present_;
};

}  // namespace pb::runtime
