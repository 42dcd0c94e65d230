// A link opener that opens nothing: headless runs and tests log and keep the links instead of
// starting a browser.
#pragma once

#include <vector>

#include "runtime/platform/UrlOpener.h"

namespace pb::runtime {

class EventLog;

class RecordingUrlOpener : public UrlOpener {
 public:
  explicit RecordingUrlOpener(EventLog& log) : log_(log) {}
  bool open(const std::string& url) override;
  // Every link handed on (those the link policy let through), in order.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  EventLog& log_;
  std::vector<std::string> opened_;
};

}  // namespace pb::runtime
