// Registration replies of the statistics server.
#include "app/utils/ServerReply.h"

#include <charconv>

namespace pb {

std::optional<unsigned> registrationIdFromReply(std::string_view reply) {
  auto bar = reply.find('|');
  if (bar == std::string_view::npos || bar == 0) return std::nullopt;
  unsigned id = 0;
  auto [p, ec] = std::from_chars(reply.data(), reply.data() + bar, id);
  // Only a positive whole number is an id: 0 means "none yet" to every later start.
  if (ec != std::errc() || p != reply.data() + bar || id == 0) return std::nullopt;
  return id;
}

}  // namespace pb
