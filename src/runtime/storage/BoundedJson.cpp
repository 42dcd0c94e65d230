// Limits on outside JSON, checked before the recursive parts of the JSON library see it.
#include "runtime/storage/BoundedJson.h"

#include <cmath>
#include <utility>
#include <vector>

namespace pb::runtime {

// Vets JSON text from the cheapest check to the dearest: byte size, a bracket scan, the parse,
// then a walk over the parsed value. The scan must come before the parse to keep deep nesting away
// from it. The walk also serves alone for values that were never text, such as a record about to
// be saved.
int jsonTextDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        // The character after a backslash is passed over, so an escaped quote does not end the
        // string.
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // With a limit of 32 this returns 33 at the 33rd open bracket, whatever follows.
      if (deepest > stopAbove) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool jsonWithinLimits(const nlohmann::json& value, int maxDepth, std::string* why) {
  // The number is how many containers surround the value, 0 for the root.
  std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 0}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (v->is_number_float() && !std::isfinite(v->get<double>())) {
      if (why) *why = "out of range in one of its numbers";
      return false;
    }
    if (!v->is_structured()) continue;
    // With a limit of 1, {"a":1} passes (0 + 1), but {"a":[]} fails at the inner array (1 + 1).
    if (depth + 1 > maxDepth) {
      if (why) *why = "nested deeper than " + std::to_string(maxDepth);
      return false;
    }
    for (const auto& child : *v) todo.emplace_back(&child, depth + 1);
  }
  return true;
}

std::optional<nlohmann::json> parseBoundedJson(std::string_view text, const JsonLimits& limits,
                                               std::string* why) {
  auto refuse = [&](std::string reason) -> std::optional<nlohmann::json> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes)
    return refuse("larger than " + std::to_string(limits.maxBytes) + " bytes");
  if (jsonTextDepth(text, limits.maxDepth) > limits.maxDepth)
    return refuse("nested deeper than " + std::to_string(limits.maxDepth));
  auto value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return refuse("not valid JSON");
  std::string reason;
  if (!jsonWithinLimits(value, limits.maxDepth, &reason)) return refuse(reason);
  return value;
}

}  // namespace pb::runtime
