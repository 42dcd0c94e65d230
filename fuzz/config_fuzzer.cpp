// The configuration file: bounded parse, then every key through its checks. Whatever is
// accepted must keep the promises the rest of the application relies on: an accepted
// statistics address is https or loopback http, and the mail link is built only from a plain
// address.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Config.h"
#include "app/utils/MailLink.h"
#include "runtime/storage/BoundedJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto values = pb::runtime::parseBoundedJson(text, {pb::Config::kMaxFileBytes, pb::Config::kMaxFileDepth});
  if (!values) return 0;
  pb::Config config;
  config.apply(*values);
  if (!config.serverUrl().empty() && !pb::Config::isAcceptedServerUrl(config.serverUrl())) std::abort();
  if (!config.emailContact().empty()) {
    auto link = pb::MailLink::to(config.emailContact());
    if (!link || link->find_first_of("?,& <>") != std::string::npos) std::abort();
  }
  return 0;
}
