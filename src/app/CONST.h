// The configuration the other parts share, read by name: store links, statistics client
// settings, the contact address, the platform code for the statistics server and the sound
// effects to preload. The values come from the active `Config`, which start-up (or a test)
// may replace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Config.h"

namespace pb {

class CONST {
 public:
  // The configuration in force; the defaults until `use` is called.
  static const Config& config();
  // Makes `config` the one in force.
  static void use(const Config& config);

  static const std::string& SERVER_URL() { return config().serverUrl(); }
  static const std::string& SERVER_APP_NAME() { return config().serverAppName(); }
  static double SERVER_DELAY() { return config().serverDelay(); }
  static const std::string& APPLE_ID() { return config().appleId(); }
  static const std::string& emailContact() { return config().emailContact(); }
  static const std::string& musicComposer() { return config().musicComposer(); }
  static const std::string& musicWebsite() { return config().musicWebsite(); }

  // The store page for a platform code: "and" and "wia" the Google Play page, "ios" the App
  // Store page; the empty text for any other key.
  static std::string getLink(std::string_view key);
  // The code under which the statistics server knows a platform: the platform code itself.
  static std::string getStoreOS(std::string_view os) { return std::string(os); }
  // Sound-effect files to preload at start; none in this build.
  static std::vector<std::string> getFilesSFX() { return {}; }

 private:
  static Config& active();
};

}  // namespace pb
