// Script entries "N#text" carry their line number before the first "#"; the other entries are
// scene breaks and pauses, which are not spoken.
#include "StoryScripts.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace pb::sound {

namespace {
// Turns the story files and the prompt file into one flat list of SpokenLine: the path to speak
// into, the text and the language. Both readers load their file through readJson, take the
// language from a one-digit key and refuse a text with nothing to say. readBook gathers its lines
// in a local list and appends them to the caller's list as its last step, so a book with one bad
// entry adds nothing. Each refusal fills error with a message that starts with the path.
bool readJson(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  // With exceptions switched off by the last argument, a syntax error comes back as a discarded
  // value, which the next test turns into a message.
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    error = path + ": not valid JSON";
    return false;
  }
  return true;
}

// The book's name becomes a folder name: allow only what the application's names look like.
bool plainName(const std::string& s) {
  // The name has 1 to 32 characters. As "/" and "." are not among those allowed, it stays a single
  // folder level under "sounds".
  if (s.empty() || s.size() > 32) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// True when the text has something besides spaces and line breaks to say.
bool hasText(const std::string& text) {
  return text.find_first_not_of(" \n\r\t") != std::string::npos;
}

// The key is exactly one character, so "3" gives 3, while "0", "9" and "10" are refused. language
// is written only on success.
bool validLanguage(const std::string& key, int& language) {
  if (key.size() != 1 || key[0] < '1' || key[0] > '8') return false;
  language = key[0] - '0';
  return true;
}
}  // namespace

bool StoryScripts::readBook(const std::string& path, std::vector<SpokenLine>& lines, std::string& error) {
  nlohmann::json doc;
  if (!readJson(path, doc, error)) return false;
  if (!doc.is_object() || !doc.contains("book") || !doc["book"].is_string() ||
      !plainName(doc["book"].get<std::string>())) {
    error = path + ": \"book\" must name the book in lower-case letters and digits";
    return false;
  }
  const std::string book = doc["book"].get<std::string>();
  std::vector<SpokenLine> found;  // handed over only when the whole file is valid
  if (!doc.contains("scripts") || !doc["scripts"].is_object()) {
    error = path + ": \"scripts\" is missing";
    return false;
  }
  for (const auto& [key, script] : doc["scripts"].items()) {
    int language = 0;
    if (!validLanguage(key, language) || !script.is_array()) {
      error = path + ": script \"" + key + "\" is not a language 1 to 8 with a list of entries";
      return false;
    }
    // Starts empty for each language, as the same line number comes back in every translation.
    std::set<long> seen;
    for (const auto& entry : script) {
      if (!entry.is_string()) {
        error = path + ": language " + key + " has an entry that is not text";
        return false;
      }
      const std::string e = entry.get<std::string>();
      const auto hash = e.find('#');
      if (hash == std::string::npos) continue;
      const std::string number = e.substr(0, hash);
      // An empty number must be caught here, because std::stol throws on it; four digits at most
      // keep the value within 9999.
      if (number.empty() || number.size() > 4 ||
          number.find_first_not_of("0123456789") != std::string::npos) {
        error = path + ": language " + key + ": entry \"" + e + "\" has no line number before \"#\"";
        return false;
      }
      const long n = std::stol(number);
      // Compares values, not spellings: "07" and "7" are the same line and would both be written
      // to 7.mp3.
      if (!seen.insert(n).second) {
        error = path + ": language " + key + ": line " + number + " appears twice";
        return false;
      }
      const auto end = e.find('#', hash + 1);
      // The text ends at a second "#" or at the end of the entry. In "12#Hello#x" hash is 2 and
      // end is 8, so 8 - 2 - 1 = 5 characters are taken from position 3: "Hello".
      const std::string text =
          e.substr(hash + 1, end == std::string::npos ? std::string::npos : end - hash - 1);
      if (!hasText(text)) {
        error = path + ": language " + key + ": line " + number + " has no text to speak";
        return false;
      }
      found.push_back({"sounds/" + book + "/" + key + "/" + std::to_string(n) + ".mp3", text, language});
    }
  }
  lines.insert(lines.end(), found.begin(), found.end());
  return true;
}

bool StoryScripts::readPrompts(const std::string& path, std::vector<SpokenLine>& lines, std::string& error) {
  nlohmann::json doc;
  if (!readJson(path, doc, error)) return false;
  for (const char* kind : {"welcome", "ask"}) {
    if (!doc.is_object() || !doc.contains(kind) || !doc[kind].is_object()) {
      error = path + ": \"" + kind + "\" is missing";
      return false;
    }
    for (const auto& [key, value] : doc[kind].items()) {
      int language = 0;
      if (!validLanguage(key, language) || !value.is_string() || !hasText(value.get<std::string>())) {
        error = path + ": \"" + kind + "\" entry \"" + key + "\" is not a language 1 to 8 with a text";
        return false;
      }
      // The language is part of the file name here, not a folder: "ask" with key "3" goes to
      // sounds/ask3.mp3.
      lines.push_back({std::string("sounds/") + kind + key + ".mp3", value.get<std::string>(), language});
    }
  }
  return true;
}

}  // namespace pb::sound
