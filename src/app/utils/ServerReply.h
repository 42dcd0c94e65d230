// Reading the statistics server's replies, kept apart from the client so that the parsing of
// this outside input can be tested and fuzzed on its own.
#pragma once

#include <optional>
#include <string_view>

namespace pb {

// The installation's id in a registration reply "ID|x|y" ("17|a|b" gives 17): nothing unless
// the text before the first "|" is a positive whole number below 2^32 in plain digits.
std::optional<unsigned> registrationIdFromReply(std::string_view reply);

}  // namespace pb
