// The link schemes handed to the system, shared by both systems' openers.
#include <algorithm>
#include <cctype>

#include "runtime/os/System.h"

namespace pb::runtime::os {

bool isOpenableLink(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (scheme == "mailto") return colon + 1 < url.size();
  return (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 &&
         url.size() > colon + 3;
}

}  // namespace pb::runtime::os
