// The manifest is a small JSON object kept beside the generated sound.
#include "Manifest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace pb::sound {

// Keeps a map from output path to input hash, which load replaces from disk and save writes back.
// upToDate compares the key it is given with the stored one; changes by set and erase stay in
// memory until save.
std::string Manifest::hash(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

void Manifest::load(const std::string& path) {
  _entries.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  // With exceptions off, broken JSON yields a discarded value, which the object test below turns
  // away.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) return;
  for (const auto& [key, value] : doc.items())
    if (value.is_string()) _entries[key] = value.get<std::string>();
}

bool Manifest::save(const std::string& path) const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : _entries) doc[key] = value;
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << doc.dump(1) << "\n";
    // Flushing here catches a failed write while the old manifest still stands; the scope then
    // closes the file before the rename.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

bool Manifest::upToDate(const std::string& contentDir, const std::string& output,
                        const std::string& key) const {
  const auto it = _entries.find(output);
  if (it == _entries.end() || it->second != key) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(contentDir) / output, ec);
}

}  // namespace pb::sound
