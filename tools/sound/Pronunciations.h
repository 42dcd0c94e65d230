// The narrator's pronunciation hints: per language, words as the stories write them and the
// spelling that the language's own reading rules say right.
#pragma once

#include <map>
#include <string>

namespace pb::sound {

class Pronunciations {
 public:
  // Reads the hint file; false with a message when it is missing or malformed.
  bool read(const std::string& path, std::string& error);

  // The hints of a language 1..8 (empty when it has none).
  const std::map<std::string, std::string>& of(int language) const;

 private:
  std::map<int, std::map<std::string, std::string>> _byLanguage;
};

}  // namespace pb::sound
