// Links through the system's handler (browser, mail program, store): SDL_OpenURL on Linux,
// the shell on Windows. Only web and mail links are passed on. SDL reports success even where
// no handler is installed, so the event log, not the result, is the record of what was opened.
#pragma once

#include "runtime/platform/UrlOpener.h"

namespace pb::runtime {

class EventLog;

class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(EventLog& log) : log_(log) {}
  bool open(const std::string& url) override;

 private:
  EventLog& log_;
};

}  // namespace pb::runtime
