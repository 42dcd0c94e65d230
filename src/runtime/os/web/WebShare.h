// Sharing from a page: the phone's own share sheet through navigator.share where the browser
// has it, otherwise the text copied to the clipboard, as on the desktops, which the application
// then says in a toast (share.pre.js does the page's part).
#pragma once

#include "runtime/platform/Share.h"

namespace pb::runtime {
class EventLog;
}

namespace pb::runtime::os::web {

class WebShare : public Share {
 public:
  // Asks the page once whether the browser has a share sheet.
  explicit WebShare(EventLog& log);
  bool available() const override { return true; }
  // The sheet or the clipboard answers later; a refusal there goes to the console and the
  // trace log. False when neither could be reached.
  bool share(const std::string& text) override;
  bool copiesToClipboard() const override { return !sheet_; }

 private:
  EventLog& log_;
  bool sheet_;
};

}  // namespace pb::runtime::os::web
