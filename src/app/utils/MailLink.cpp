// Checking and encoding the contact address for the mail link.
#include "app/utils/MailLink.h"

#include "runtime/core/EventLog.h"
#include "runtime/platform/UrlOpener.h"

namespace pb {
namespace {

// Decides whether a string is one plain e-mail address and turns it into a mail link. open calls
// to, which calls isPlainAddress, which splits at the "@" and hands the halves to isLocalPart and
// isDomain; a refusal at any level means that no link is built or opened. Characters are compared
// with ASCII ranges, so the locale plays no part and bytes above 127 are refused.
bool isAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isLocalChar(char c) {
  return isAlnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~.-").find(c) != std::string_view::npos;
}

bool isLocalPart(std::string_view s) {
  if (s.empty() || s.size() > 64 || s.front() == '.' || s.back() == '.') return false;
  if (s.find("..") != std::string_view::npos) return false;
  for (char c : s) {
    if (!isLocalChar(c)) return false;
  }
  return true;
}

bool isLabel(std::string_view s) {
  if (s.empty() || s.size() > 63 || s.front() == '-' || s.back() == '-') return false;
  for (char c : s) {
    if (!isAlnum(c) && c != '-') return false;
  }
  return true;
}

bool isDomain(std::string_view s) {
  int labels = 0;
  while (true) {
    auto dot = s.find('.');
    // With no dot left, dot is npos and substr takes the whole rest, so the last label is checked
    // too. "b.c" counts 2 labels, while "b." fails on the empty label after its dot.
    if (!isLabel(s.substr(0, dot))) return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  return labels >= 2;
}

}  // namespace

bool MailLink::isPlainAddress(std::string_view address) {
  if (address.size() > 254) return false;
  auto at = address.find('@');
  if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  return isLocalPart(address.substr(0, at)) && isDomain(address.substr(at + 1));
}

std::optional<std::string> MailLink::to(std::string_view address) {
  if (!isPlainAddress(address)) return std::nullopt;
  static const char* hex = "0123456789ABCDEF";
  std::string link = "mailto:";
  for (char c : address) {
    if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
      link += c;
    } else {
      // Unsigned, so that both indexes stay within 0 to 15 whatever the sign of char; "+" (0x2B)
      // becomes "%2B".
      auto b = static_cast<unsigned char>(c);
      link += '%';
      link += hex[b >> 4];
      link += hex[b & 15];
    }
  }
  return link;
}

bool MailLink::open(runtime::EventLog& log, runtime::UrlOpener* urls, std::string_view address) {
  auto link = to(address);
  if (!link) {
    log.trace("MailLink: refused the contact address \"" + std::string(address) +
              "\": not one plain e-mail address");
    return false;
  }
  return urls && urls->open(*link);
}

}  // namespace pb
