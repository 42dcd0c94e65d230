// Sharing on the desktop and headless: there is no share sheet, so the text only goes to the
// event log (kind "share").
#pragma once

#include "runtime/platform/Share.h"

namespace pb::runtime {

class LoggingShare : public Share {
 public:
  // `present`: what available() answers (false, as on the desktop).
  explicit LoggingShare(bool present = false) : present_(present) {}
  bool available() const override { return present_; }
  bool share(const std::string& text) override;

 private:
  bool present_;
};

}  // namespace pb::runtime
