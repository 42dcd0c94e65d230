// The rules the other parts share over a configuration: the store page for a platform code, the
// platform code for the statistics server and the sound effects to preload. The values come from
// the `Config` the application was started with (`Main::config()`), never from a shared copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Config.h"

namespace pb {

class CONST {
 public:
  // The store page for a platform code: "and" and "wia" the Google Play page, "ios" the App
  // Store page; the empty text for any other key.
  static std::string getLink(const Config& config, std::string_view key);
  // The code under which the statistics server knows a platform: the platform code itself.
  static std::string getStoreOS(std::string_view os) { return std::string(os); }
  // Sound-effect files to preload at start; none in this build.
  static std::vector<std::string> getFilesSFX() { return {}; }
};

}  // namespace pb
