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

bool allOf(std::string_view s, bool (*allowed)(unsigned char)) {
  for (char c : s) {
    if (!allowed(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool isPortChar(unsigned char c) {
  return std::isdigit(c) != 0;
}

bool isBracketedChar(unsigned char c) {
  return std::isxdigit(c) != 0 || c == ':' || c == '.';
}

// Letters, digits, '-', '.', '_', '~', '%' escapes and UTF-8 beyond ASCII (a name of another
// script, which the browser turns into its ASCII form); no brackets, quotes or delimiters.
bool isNameChar(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' || c >= 0x80;
}

// The authority of a web link names a host: a name or a bracketed IPv6 address, and after it
// at most a port of digits. "https://[/" and "https://:80/" name none.
bool hasHost(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority, port;
  if (authority.starts_with('[')) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    if (!after.empty()) port = after.substr(1);
    if (host.empty() || !allOf(host, isBracketedChar)) return false;
  } else {
    auto colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    if (host.empty() || !allOf(host, isNameChar)) return false;
  }
  return allOf(port, isPortChar);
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
