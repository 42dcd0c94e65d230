// The shared configuration in force.
#include "app/CONST.h"

namespace pb {

// One function-local instance, built with its defaults on first use, backs every read; use assigns
// into it, so references from config() stay valid.
Config& CONST::active() {
  static Config config;
  return config;
}

const Config& CONST::config() {
  return active();
}

void CONST::use(const Config& config) {
  active() = config;
}

std::string CONST::getLink(std::string_view key) {
  if (key == "and" || key == "wia") return config().linkAnd();
  if (key == "ios") return config().linkIos();
  return "";
}

}  // namespace pb
