// Sharing on a desktop: there is no share sheet, so the text goes to the clipboard, to be
// pasted wherever the person wants to send it. Headless the system's clipboard is left alone
// and the text only goes to the event log (kind "share", with "clipboard" true).
#pragma once

#include "runtime/platform/Share.h"

namespace pb::runtime {

class EventLog;

class ClipboardShare : public Share {
 public:
  // `system`: the text also goes to the system's clipboard (a real window).
  ClipboardShare(EventLog& log, bool system) : log_(log), system_(system) {}
  bool available() const override { return true; }
  bool share(const std::string& text) override;
  bool copiesToClipboard() const override { return true; }

 private:
  EventLog& log_;
  bool system_;
};

}  // namespace pb::runtime
