// Sharing on the desktop and headless: there is no share sheet, so the text only goes to the
// event log (kind "share").
#pragma once

#include "runtime/platform/Share.h"

namespace pb::runtime {

class EventLog;

class LoggingShare : public Share {
 public:
  // `present`: what available() answers (false, as on the desktop).
  explicit LoggingShare(EventLog& log, bool present = false) : log_(log), present_(present) {}
  bool available() const override { return present_; }
  bool share(const std::string& text) override;

 private:
  EventLog& log_;
  bool present_;
};

}  // namespace pb::runtime
