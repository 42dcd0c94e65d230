// Remembers, per generated file, a hash of everything it was made from (text, voice, settings,
// generator version), so an unchanged file is not made again.
#pragma once

#include <map>
#include <string>

namespace pb::sound {

class Manifest {
 public:
  // 64-bit FNV-1a of text as 16 hex digits.
  static std::string hash(const std::string& text);

  // Reads the manifest file; a missing or unreadable one is simply empty.
  void load(const std::string& path);
  // Writes it through a temporary file and a rename, so a crash never leaves half a manifest.
  bool save(const std::string& path) const;

  // True when the file exists and was made from inputs with this hash.
  bool upToDate(const std::string& contentDir, const std::string& output, const std::string& key) const;
  void set(const std::string& output, const std::string& key) { _entries[output] = key; }
  void erase(const std::string& output) { _entries.erase(output); }

 private:
  std::map<std::string, std::string> _entries;  // output path -> input hash
};

}  // namespace pb::sound
