// Registration replies of the statistics server: an id taken from a reply is positive and is
// the value of the plain digits before the first "|".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/utils/ServerReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view reply(reinterpret_cast<const char*>(data), size);
  auto id = pb::registrationIdFromReply(reply);
  if (!id) return 0;
  std::string digits(reply.substr(0, reply.find('|')));
  if (*id == 0 || digits.find_first_not_of("0123456789") != std::string::npos || std::stoull(digits) != *id)
    std::abort();
  return 0;
}
