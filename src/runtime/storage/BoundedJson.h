// JSON from outside (the settings record, the configuration, server replies) parsed only
// within limits checked before anything is allocated or recursed on: a size, a nesting depth
// and finite numbers. Deep nesting would otherwise overflow the stack in the recursive dump
// and comparison of nlohmann::json long after the parse succeeded.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pb::runtime {

struct JsonLimits {
  std::size_t maxBytes = 64 * 1024;  // of the text
  int maxDepth = 32;                 // arrays and objects inside each other; 1 for a flat object
};

// The parsed value when `text` keeps every limit and is valid JSON; nothing otherwise, with
// the reason in `why` when given.
std::optional<nlohmann::json> parseBoundedJson(std::string_view text, const JsonLimits& limits,
                                               std::string* why = nullptr);

// The deepest nesting of arrays and objects in `text`, counted without parsing (brackets
// inside strings do not count); stops counting once past `stopAbove`.
int jsonTextDepth(std::string_view text, int stopAbove);

// True when `value` keeps the depth limit and holds only finite numbers; walks without
// recursion, so it is safe on any value.
bool jsonWithinLimits(const nlohmann::json& value, int maxDepth, std::string* why = nullptr);

}  // namespace pb::runtime
