// The schemes handed to the system's link opener.
#include "runtime/platform/LinkPolicy.h"

#include <cctype>
#include <string>

namespace pb::runtime {
namespace {

// Accepts a link only by a known scheme: blank and control bytes are refused first, then the
// prefix is matched, then web links need a host. Prefixes must be lower case, as only the link's
// letters are lowered.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

bool hasHost(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // In "user@:80/x" the part after the last @ is ":80", which has no host.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return !authority.empty() && authority.front() != ':';
}

}  // namespace

bool isOpenableLink(std::string_view url) {
  for (char c : url) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7F) return false;
  }
  if (startsWithNoCase(url, "https://")) return hasHost(url.substr(8));
  if (startsWithNoCase(url, "http://")) return hasHost(url.substr(7));
  // A bare "mailto:" is exactly 7 characters and is refused.
  if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
  return false;
}

}  // namespace pb::runtime
