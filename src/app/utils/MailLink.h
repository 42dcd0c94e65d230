// The "mailto:" link to one plain e-mail address. The address comes from the configuration,
// so it is checked and percent-encoded instead of pasted: "a@b.c?attach=/etc/passwd" or
// "a@b.c,other@d.e" must never reach the mail program as extra fields or recipients.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pb {

namespace runtime {
class UrlOpener;
class EventLog;
}  // namespace runtime

class MailLink {
 public:
  // True for one address "local@domain": a local part of letters, digits and
  // !#$%&'*+/=?^_`{|}~.- (no dot at either end, no two dots together) and a domain of at
  // least two dot-separated labels of letters, digits and inner hyphens; at most 254 bytes.
  static bool isPlainAddress(std::string_view address);
  // "mailto:" and the address with every byte but letters, digits, "-._~" and the "@"
  // percent-encoded; nothing when the address is not a plain one.
  static std::optional<std::string> to(std::string_view address);
  // Opens the link to `address` with `urls`; false, with a trace line in `log`, when the address
  // is not a plain one or there is no opener.
  static bool open(runtime::EventLog& log, runtime::UrlOpener* urls, std::string_view address);
};

}  // namespace pb
