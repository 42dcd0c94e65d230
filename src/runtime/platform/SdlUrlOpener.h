// Links through SDL_OpenURL (browser, mail program, store). SDL reports success even where no
// handler is installed, so the event log, not the result, is the record of what was opened.
#pragma once

#include "runtime/platform/UrlOpener.h"

namespace pb::runtime {

class SdlUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace pb::runtime
