// Checks the shipped story scripts and spoken prompts: every book in every language must have the
// shape the scene sequencer walks, so a missing line, a stray pause or an overlong subtitle row is
// caught here and not halfway through a story on a child's tablet.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pb {
namespace {

using nlohmann::json;

constexpr int kLanguages = 8;
constexpr std::size_t kMaxRows = 3;
constexpr std::size_t kMaxRowLength = 56;  // code points, the widest row that still fits the label

// Pause entries keyed by the line they follow.
using PauseTable = std::map<int, std::string>;

// What one book promises: lines per scene and pauses, with the languages whose narration differs.
struct BookTable {
  std::string name;
  std::vector<int> linesPerScene;
  std::map<int, std::vector<int>> linesPerSceneFor;
  PauseTable pauses;
  std::map<int, PauseTable> pausesFor;

  const std::vector<int>& scenes(int lng) const {
    auto it = linesPerSceneFor.find(lng);
    return it == linesPerSceneFor.end() ? linesPerScene : it->second;
  }
  const PauseTable& pausesOf(int lng) const {
    auto it = pausesFor.find(lng);
    return it == pausesFor.end() ? pauses : it->second;
  }
};

const std::vector<BookTable>& books() {
  static const std::vector<BookTable> table = {
      {"book1", {2, 2, 3, 2, 2, 2, 2}, {}, {{10, "---"}, {11, "---"}}, {}},
      {"book2",
       {2, 2, 2, 2, 2, 2},
       {},
       {{8, "--"}, {10, "-"}, {12, "-"}},
       {{2, {{8, "---"}, {10, "-"}, {12, "-"}}}}},
      {"book3", {2, 2, 2, 3, 2, 2}, {}, {}, {}},
      {"book4",
       {3, 1, 1, 2, 1, 1, 3},
       {{1, {3, 1, 1, 2, 1, 1, 2}}, {8, {3, 1, 1, 2, 1, 1, 2}}},
       {{8, "---"}, {9, "-"}},
       {{7, {{8, "--"}, {9, "-"}}}}},
      {"book5", {2, 2, 3, 3, 3, 2, 2, 3}, {}, {{4, "-"}}, {}},
      {"book6", {2, 1, 2, 2, 2, 2, 1}, {}, {{3, "-"}, {6, "-"}, {7, "-"}, {8, "---"}}, {}},
      {"book7",
       {2, 2, 3, 3, 1, 1, 2, 1, 2},
       {},
       {},
       {{2, {{8, "---"}, {9, "-"}, {10, "-"}}},
        {3, {{8, "--"}, {9, "-"}}},
        {4, {{8, "--"}, {9, "--"}, {10, "-"}}},
        {5, {{8, "--"}, {9, "-"}, {10, "-"}}},
        {6, {{8, "--"}}},
        {7, {{8, "---"}, {9, "-"}, {10, "-"}}}}},
  };
  return table;
}

struct ScriptLine {
  int number = 0;
  std::string text;
  std::string pause;
};

// A script taken apart into its title and scenes, with everything that breaks the grammar.
struct ParsedScript {
  std::string title;
  std::vector<std::vector<ScriptLine>> scenes;
  std::vector<std::string> faults;

  std::vector<int> sceneSizes() const {
    std::vector<int> sizes;
    for (const auto& s : scenes) sizes.push_back(static_cast<int>(s.size()));
    return sizes;
  }
  PauseTable pauses() const {
    PauseTable out;
    for (const auto& s : scenes)
      for (const auto& l : s)
        if (!l.pause.empty()) out[l.number] = l.pause;
    return out;
  }
  std::vector<const ScriptLine*> lines() const {
    std::vector<const ScriptLine*> out;
    for (const auto& s : scenes)
      for (const auto& l : s) out.push_back(&l);
    return out;
  }
};

bool isPause(const std::string& e) {
  return e == "-" || e == "--" || e == "---";
}

std::optional<int> lineNumber(const std::string& entry) {
  auto hash = entry.find('#');
  if (hash == std::string::npos || hash == 0 || hash > 4) return std::nullopt;
  int n = 0;
  for (std::size_t i = 0; i < hash; ++i) {
    if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
    n = n * 10 + (entry[i] - '0');
  }
  return n;
}

ParsedScript parseScript(const std::vector<std::string>& entries) {
  ParsedScript p;
  auto fault = [&](std::size_t i, const std::string& what) {
    p.faults.push_back("entry " + std::to_string(i) + ": " + what);
  };
  if (entries.size() < 2 || lineNumber(entries[0]) != 0 || entries[1] != ",") {
    fault(0, "the script must open with \"0#title\" and \",\"");
    return p;
  }
  p.title = entries[0].substr(2);
  std::vector<ScriptLine> scene;
  int lastNumber = 0;
  for (std::size_t i = 2; i < entries.size(); ++i) {
    const std::string& e = entries[i];
    if (e == ",") {
      if (scene.empty()) fault(i, "scene without lines");
      p.scenes.push_back(std::move(scene));
      scene.clear();
    } else if (isPause(e)) {
      if (scene.empty())
        fault(i, "pause right after a scene break");
      else if (!scene.back().pause.empty())
        fault(i, "two pauses after line " + std::to_string(scene.back().number));
      else
        scene.back().pause = e;
    } else if (auto n = lineNumber(e)) {
      if (*n != lastNumber + 1)
        fault(i, "line " + std::to_string(*n) + " follows line " + std::to_string(lastNumber));
      lastNumber = *n;
      scene.push_back({*n, e.substr(e.find('#') + 1), ""});
    } else if (e == "end" || e == ".") {
      fault(i, "\"" + e + "\" is added by the player, not stored");
    } else {
      fault(i, "unknown entry \"" + e + "\"");
    }
  }
  if (!scene.empty()) fault(entries.size(), "the last scene is not closed by \",\"");
  return p;
}

// Length in code points; the files are valid UTF-8 because the JSON parser refuses anything else.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::vector<std::string> rows(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    auto nl = text.find('\n', start);
    out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return out;
    start = nl + 1;
  }
}

bool hasArabicLetter(const std::string& s) {
  // U+0600..U+06FF are encoded with lead bytes 0xD8..0xDB.
  for (unsigned char c : s)
    if (c >= 0xD8 && c <= 0xDB) return true;
  return false;
}

// Problems of one subtitle text: rows, row length, the separator character, the script.
std::vector<std::string> textFaults(const std::string& text, int lng) {
  std::vector<std::string> out;
  if (text.find('#') != std::string::npos) out.push_back("contains \"#\"");
  auto r = rows(text);
  if (r.size() > kMaxRows) out.push_back(std::to_string(r.size()) + " rows");
  for (const auto& row : r) {
    if (row.find_first_not_of(" \t") == std::string::npos) out.push_back("blank row");
    if (codePoints(row) > kMaxRowLength)
      out.push_back("row of " + std::to_string(codePoints(row)) + " characters: " + row);
  }
  if (hasArabicLetter(text) != (lng == 8)) out.push_back("written in the wrong script");
  return out;
}

std::optional<json> readJson(const std::string& relative) {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

std::optional<std::vector<std::string>> scriptOf(const json& book, int lng) {
  auto scripts = book.find("scripts");
  if (scripts == book.end() || !scripts->is_object()) return std::nullopt;
  auto s = scripts->find(std::to_string(lng));
  if (s == scripts->end() || !s->is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& e : *s) {
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

TEST(StoryScriptParser, FlagsEveryKindOfMalformedScript) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    std::size_t faults;
  };
  const std::vector<Case> cases = {
      {"well formed", {"0#T", ",", "1#a", "-", "2#b", ",", "3#c", "---", ","}, 0},
      {"title missing", {"1#a", ","}, 1},
      {"no break after title", {"0#T", "1#a", ","}, 1},
      {"pause after a break", {"0#T", ",", "1#a", ",", "--", "2#b", ","}, 1},
      {"two pauses", {"0#T", ",", "1#a", "-", "-", ","}, 1},
      {"number skipped", {"0#T", ",", "1#a", "3#b", ","}, 1},
      {"number repeated", {"0#T", ",", "1#a", ",", "1#b", ","}, 1},
      {"empty scene", {"0#T", ",", "1#a", ",", ","}, 1},
      {"unclosed last scene", {"0#T", ",", "1#a"}, 1},
      {"stored end markers", {"0#T", ",", "1#a", ",", "end", "."}, 2},
      {"unknown entry", {"0#T", ",", "1#a", "pause", ","}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parseScript(c.script).faults.size(), c.faults) << joined(parseScript(c.script).faults);
  }
  auto p = parseScript(cases[0].script);
  EXPECT_EQ(p.sceneSizes(), (std::vector<int>{2, 1}));
  EXPECT_EQ(p.pauses(), (PauseTable{{1, "-"}, {3, "---"}}));
}

TEST(StoryScriptParser, MeasuresRowsInCharactersNotBytes) {
  const std::string polish = "Żółć gęślą jaźń, źdźbło łąki — " + std::string(25, 'a');  // 56 letters
  EXPECT_EQ(codePoints(polish), 56u);
  EXPECT_TRUE(textFaults(polish, 1).empty());
  EXPECT_EQ(textFaults(polish + "b", 1).size(), 1u);
  EXPECT_EQ(textFaults("one\ntwo\nthree\nfour", 2).size(), 1u);
  EXPECT_EQ(textFaults("a#b", 2).size(), 1u);
  EXPECT_EQ(textFaults("قصة", 2).size(), 1u);
  EXPECT_EQ(textFaults("story", 8).size(), 1u);
  EXPECT_TRUE(textFaults("قصة\nصغيرة", 8).empty());
}

TEST(StoryScripts, EveryBookFileNamesItselfAndHoldsEightLanguages) {
  for (const auto& b : books()) {
    SCOPED_TRACE(b.name);
    auto j = readJson("data/stories/" + b.name + ".json");
    ASSERT_TRUE(j) << "missing or unreadable";
    EXPECT_EQ(j->value("book", ""), b.name);
    ASSERT_TRUE(j->contains("scripts") && (*j)["scripts"].is_object());
    EXPECT_EQ((*j)["scripts"].size(), static_cast<std::size_t>(kLanguages));
    for (int lng = 1; lng <= kLanguages; ++lng) EXPECT_TRUE(scriptOf(*j, lng)) << "language " << lng;
  }
}

struct ScriptCase {
  const BookTable* book;
  int lng;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.book->name << " language " << c.lng;
}

class StoryScript : public ::testing::TestWithParam<ScriptCase> {
 protected:
  void SetUp() override {
    auto j = readJson("data/stories/" + GetParam().book->name + ".json");
    ASSERT_TRUE(j) << "missing or unreadable";
    auto s = scriptOf(*j, GetParam().lng);
    ASSERT_TRUE(s) << "no script for language " << GetParam().lng;
    parsed_ = parseScript(*s);
  }
  ParsedScript parsed_;
};

TEST_P(StoryScript, FollowsTheGrammar) {
  EXPECT_TRUE(parsed_.faults.empty()) << joined(parsed_.faults);
}

TEST_P(StoryScript, GroupsLinesIntoTheBooksScenes) {
  EXPECT_EQ(parsed_.sceneSizes(), GetParam().book->scenes(GetParam().lng));
}

TEST_P(StoryScript, RestsExactlyWhereTheNarrationNeedsIt) {
  EXPECT_EQ(parsed_.pauses(), GetParam().book->pausesOf(GetParam().lng));
}

TEST_P(StoryScript, SubtitlesFitTheLabel) {
  auto titleFaults = textFaults(parsed_.title, GetParam().lng);
  EXPECT_FALSE(parsed_.title.empty());
  EXPECT_TRUE(titleFaults.empty()) << "title:" << joined(titleFaults);
  for (const ScriptLine* line : parsed_.lines()) {
    auto f = textFaults(line->text, GetParam().lng);
    EXPECT_TRUE(f.empty()) << "line " << line->number << ":" << joined(f);
  }
}

std::vector<ScriptCase> allScripts() {
  std::vector<ScriptCase> out;
  for (const auto& b : books())
    for (int lng = 1; lng <= kLanguages; ++lng) out.push_back({&b, lng});
  return out;
}

INSTANTIATE_TEST_SUITE_P(StoryBooks, StoryScript, ::testing::ValuesIn(allScripts()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                           return info.param.book->name + "_language" + std::to_string(info.param.lng);
                         });

TEST(StoryPrompts, WelcomeAndParentalPromptExistInEveryLanguage) {
  auto j = readJson("data/prompts.json");
  ASSERT_TRUE(j) << "missing or unreadable";
  for (const char* key : {"welcome", "ask"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(j->contains(key) && (*j)[key].is_object());
    const json& texts = (*j)[key];
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kLanguages));
    for (int lng = 1; lng <= kLanguages; ++lng) {
      auto it = texts.find(std::to_string(lng));
      ASSERT_TRUE(it != texts.end() && it->is_string()) << "language " << lng;
      const std::string text = it->get<std::string>();
      EXPECT_FALSE(text.empty()) << "language " << lng;
      EXPECT_EQ(hasArabicLetter(text), lng == 8) << "language " << lng;
    }
  }
}

}  // namespace
}  // namespace pb
