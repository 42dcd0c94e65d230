// Lookup over the generated table of embedded files.
#include "embedded/EmbeddedIndex.h"

namespace pb::embedded {

// Walks the table from the start up to its null name; the returned span points at the embedded
// bytes themselves, without a copy.
std::span<const std::uint8_t> find(std::string_view name) {
  for (const Entry* e = kEntries; e->name; ++e) {
    if (name == e->name) {
      return {reinterpret_cast<const std::uint8_t*>(e->begin), static_cast<std::size_t>(e->end - e->begin)};
    }
  }
  return {};
}

// The default empty prefix matches every name.
std::vector<std::string_view> list(std::string_view prefix) {
  std::vector<std::string_view> out;
  for (const Entry* e = kEntries; e->name; ++e) {
    std::string_view n(e->name);
    if (n.starts_with(prefix)) out.push_back(n);
  }
  return out;
}

}  // namespace pb::embedded
