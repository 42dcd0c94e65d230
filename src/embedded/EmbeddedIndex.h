// The files linked into the binary at build time (atlases, loading pictures, fonts, story
// texts), looked up by their name, for instance "fonts/gluten-latin-400-normal.woff".
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pb::embedded {

struct Entry {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;
};

// The generated table, ended by an entry whose name is null.
extern const Entry kEntries[];

// Bytes of the named file; empty when nothing of that name was embedded.
std::span<const std::uint8_t> find(std::string_view name);

// Names of every embedded file that starts with the prefix, in build order.
std::vector<std::string_view> list(std::string_view prefix = {});

}  // namespace pb::embedded
