// The store pages of a configuration.
#include "app/CONST.h"

namespace pb {

std::string CONST::getLink(const Config& config, std::string_view key) {
  if (key == "and" || key == "wia") return config.linkAnd();
  if (key == "ios") return config.linkIos();
  return "";
}

}  // namespace pb
