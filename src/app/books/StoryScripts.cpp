// Reads the story texts once per book and hands out copies of one language's script.
#include "app/books/StoryScripts.h"

#include <map>
#include <nlohmann/json.hpp>

#include "app/EmbeddedAssets.h"
#include "app/MK.h"

namespace pb {

namespace {

// Parsed story files by book; a book that failed to parse is remembered as null.
const nlohmann::json& storyFile(const std::string& book) {
  static std::map<std::string, nlohmann::json> cache;
  auto it = cache.find(book);
  if (it == cache.end()) {
    std::string text = EmbeddedAssets::text("data/stories/" + book + ".json");
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) doc = nullptr;
    it = cache.emplace(book, std::move(doc)).first;
  }
  return it->second;
}

}  // namespace

std::vector<std::string> StoryScripts::script(runtime::EventLog& log, const std::string& book, unsigned lng) {
  const nlohmann::json& doc = storyFile(book);
  if (!doc.is_object() || !doc.contains("scripts") || !doc["scripts"].is_object()) {
    MK::traceCS(log, "ViewBook", "script()", book, "story text missing or unreadable");
    return {};
  }
  const auto& scripts = doc["scripts"];
  auto it = scripts.find(std::to_string(lng));
  if (it == scripts.end() || !it->is_array()) {
    MK::traceCS(log, "ViewBook", "script()", book, "no script in language", lng);
    return {};
  }
  std::vector<std::string> out;
  out.reserve(it->size());
  for (const auto& entry : *it) {
    if (!entry.is_string()) {
      MK::traceCS(log, "ViewBook", "script()", book, "entry is not a text in language", lng);
      return {};
    }
    out.push_back(entry.get<std::string>());
  }
  return out;
}

}  // namespace pb
