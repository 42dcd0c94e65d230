// Configuration values and the checks they pass on the way in.
#include "app/Config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "app/utils/MailLink.h"
#include "runtime/core/EventLog.h"
#include "runtime/platform/LinkPolicy.h"
#include "runtime/storage/BoundedFile.h"
#include "runtime/storage/BoundedJson.h"

namespace pb {

namespace {

// A value as the refusal shows it: short, so a 64 KiB text does not make a 64 KiB message.
std::string shown(const nlohmann::json& value) {
  // As JSON with every non-ASCII character escaped: a control character in a file must not
  // reach a terminal as it stands.
  std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  constexpr std::size_t kLongest = 80;
  return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The prefix must be in lower case, since only the start of s is lowered.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && lowered(s.substr(0, prefix.size())) == prefix;
}

bool allDigits(std::string_view s) {
  // Empty text does not count as digits, so callers that allow an empty port or id test for that
  // first.
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The host of an address after its scheme: the authority up to the path, without any user
// part (so "localhost@elsewhere" names "elsewhere") and without the port; empty when the
// authority is malformed.
std::string hostOf(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host, port;
  // A bracketed IPv6 host contains colons itself, so its port is looked for only after the
  // bracket: "[::1]:8080" gives "[::1]" and "8080".
  if (authority.starts_with('[')) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return "";
    host = authority.substr(0, close + 1);
    auto after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return "";
      port = after.substr(1);
    }
  } else {
    auto colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  if (!port.empty() && !allDigits(port)) return "";
  return std::string(host);
}

// A base address names a folder: "https://host/stats" and "https://host" take their
// operations below them, not glued to the last word or the port.
std::string withTrailingSlash(std::string url) {
  if (!url.ends_with('/')) url += '/';
  return url;
}

// A page the system's browser may open; mail links are built from the contact address only.
bool isWebLink(const std::string& url) {
  return runtime::isOpenableLink(url) && !startsWithNoCase(url, "mailto:");
}

}  // namespace

void Config::trace(const std::string& line) const {
  if (log_) log_->trace(line);
}

std::string Config::linkIos() const {
  if (!linkIos_.empty()) return linkIos_;
  // An explicit link wins over one built from the id; with neither set the result is empty.
  return appleId_.empty() ? std::string() : "https://apps.apple.com/app/id" + appleId_;
}

bool Config::isLoopbackHost(std::string_view host) {
  std::string h = lowered(host);
  if (h == "localhost" || h == "::1" || h == "[::1]") return true;
  // Dotted IPv4 with four decimal parts of 0 to 255, the first 127.
  std::vector<std::string_view> parts;
  std::string_view rest = h;
  // Empty parts are kept, so "127..0.1" also splits into four and is refused below for its empty
  // second part.
  while (true) {
    auto dot = rest.find('.');
    parts.push_back(rest.substr(0, dot));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (parts.size() != 4) return false;
  for (auto part : parts) {
    // The length and digit tests come first, so std::stoi sees one to three digits and can neither
    // throw nor overflow.
    if (part.size() > 3 || !allDigits(part) || std::stoi(std::string(part)) > 255) return false;
  }
  return parts[0] == "127";
}

bool Config::isAcceptedServerUrl(std::string_view url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  }
  // The operation's name is appended to the base, which a query or a fragment would swallow.
  if (url.find_first_of("?#") != std::string_view::npos) return false;
  if (startsWithNoCase(url, "https://")) return !hostOf(url.substr(8)).empty();
  if (startsWithNoCase(url, "http://")) return isLoopbackHost(hostOf(url.substr(7)));
  return false;
}

bool Config::refuse(std::string_view key, const std::string& reason, const nlohmann::json& value) {
  // An unknown key comes from the file as it stands: one that is not plain printable text is
  // shown the way a value is.
  const bool plain =
      key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) { return c > 0x20 && c < 0x7F; });
  const std::string name = plain ? std::string(key) : shown(std::string(key));
  const std::string given = " (given " + shown(value) + ")";
  trace("Config: " + name + " refused: " + reason + given);
  refusals_.push_back(name + ": " + reason + given);
  return false;
}

bool Config::set(std::string_view key, const nlohmann::json& value) {
  auto text = [&](std::string& field) {
    if (!value.is_string()) {
      return refuse(key, "not a text", value);
    }
    field = value.get<std::string>();
    return true;
  };
  if (key == kServerUrl) {
    if (!value.is_string() || !isAcceptedServerUrl(value.get<std::string>())) {
      return refuse(key, "only https, or http to a loopback host, without ? or #", value);
    }
    serverUrl_ = withTrailingSlash(value.get<std::string>());
    return true;
  }
  if (key == kServerAppName) {
    if (value.is_string() && value.get<std::string>().empty()) {
      return refuse(key, "empty", value);
    }
    return text(serverAppName_);
  }
  if (key == kServerDelay) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0) {
      return refuse(key, "seconds above 0", value);
    }
    serverDelay_ = value.get<double>();
    return true;
  }
  if (key == kAppleId) {
    std::string id = value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                     : value.is_string()        ? value.get<std::string>()
                                                : std::string("?");
    if (!id.empty() && !allDigits(id)) {
      return refuse(key, "digits only", value);
    }
    appleId_ = id;
    return true;
  }
  if (key == kEmailContact) {
    if (value.is_string() && !value.get<std::string>().empty() &&
        !MailLink::isPlainAddress(value.get<std::string>())) {
      return refuse(key, "one plain e-mail address", value);
    }
    return text(emailContact_);
  }
  if (key == kLinkAnd || key == kLinkIos) {
    if (value.is_string() && !value.get<std::string>().empty() && !isWebLink(value.get<std::string>())) {
      return refuse(key, "only https or http links", value);
    }
    return text(key == kLinkAnd ? linkAnd_ : linkIos_);
  }
  if (key == kMusicComposer) return text(musicComposer_);
  if (key == kMusicWebsite) return text(musicWebsite_);
  return refuse(key, "unknown key", value);
}

bool Config::apply(const nlohmann::json& values) {
  if (!values.is_object()) {
    trace("Config: the configuration is not a JSON object");
    refusals_.push_back("not a JSON object");
    return false;
  }
  bool all = true;
  for (const auto& [key, value] : values.items()) all = set(key, value) && all;
  return all;
}

bool Config::loadFile(const std::string& path, std::string* why) {
  const std::size_t refusedBefore = refusals_.size();
  auto fail = [&](const std::string& reason) {
    trace("Config: " + reason);
    if (why) *why = reason;
    return false;
  };
  std::string text;
  runtime::FileReadResult read = runtime::readBoundedFile(path, kMaxFileBytes, text);
  if (!read.ok()) return fail(read.why);
  std::string invalid;
  auto values = runtime::parseBoundedJson(text, {kMaxFileBytes, kMaxFileDepth}, &invalid);
  if (!values) return fail(path + " is " + invalid);
  if (apply(*values)) return true;
  if (why) {
    why->clear();
    for (std::size_t i = refusedBefore; i < refusals_.size(); ++i)
      *why += (why->empty() ? "" : "; ") + refusals_[i];
  }
  return false;
}

}  // namespace pb
