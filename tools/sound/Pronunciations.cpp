// The file is a JSON object keyed by language number, "1" to "8"; other keys are notes.
#include "Pronunciations.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace pb::sound {

// The table is cleared before the file is opened, so a failed read never keeps hints from an
// earlier one. An error in one language still leaves the languages handled before it filled.
bool Pronunciations::read(const std::string& path, std::string& error) {
  _byLanguage.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  // With exceptions off, malformed text yields a discarded value, which the object test rejects
  // just as it rejects an array or a number.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  for (const auto& [key, hints] : doc.items()) {
    if (key.size() != 1 || key[0] < '1' || key[0] > '8') continue;
    if (!hints.is_object()) {
      error = path + ": language " + key + " must map words to spellings";
      return false;
    }
    auto& table = _byLanguage[key[0] - '0'];
    for (const auto& [word, spelling] : hints.items()) {
      // SpeechText looks hints up by words split at white space, so a key containing a space could
      // never match.
      if (word.empty() || !spelling.is_string() || spelling.get<std::string>().empty() ||
          word.find_first_of(" \n\t") != std::string::npos ||
          spelling.get<std::string>().find_first_of("<>&") != std::string::npos) {
        error = path + ": language " + key + ": \"" + word + "\" needs one word and a plain spelling";
        return false;
      }
      table[word] = spelling.get<std::string>();
    }
  }
  return true;
}

// The static empty map outlives the call, so a missing language also gets a valid reference. A
// reference to a found table holds until the next read clears it.
const std::map<std::string, std::string>& Pronunciations::of(int language) const {
  static const std::map<std::string, std::string> none;
  const auto it = _byLanguage.find(language);
  return it == _byLanguage.end() ? none : it->second;
}

}  // namespace pb::sound
