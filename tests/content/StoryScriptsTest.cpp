// Checks the shipped story scripts and spoken prompts: every book in every language must have the
// shape the scene sequencer walks, so a missing line, a stray pause or an overlong subtitle row is
// caught here and not halfway through a story on a child's tablet.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pb {
namespace {

using nlohmann::json;

// Languages are the JSON keys "1" to "8", so loops run from 1 up to and including this value.
// Tests also compare it with the number of keys, so a surplus language fails as well as a missing
// one.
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
  // Keys count through the whole book, not within a scene: book1's 10 and 11 are the two lines of
  // its fifth scene, since the first four hold 2 + 2 + 3 + 2 = 9.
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

// The table is a function-local static because ScriptCase keeps pointers to its elements; they
// have to stay valid until the last parameterised test has run.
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
  // Lines without a pause are left out, so the result can be compared directly with the expected
  // table, where a missing key means that the narration runs straight on.
  PauseTable pauses() const {
    PauseTable out;
    for (const auto& s : scenes)
      for (const auto& l : s)
        if (!l.pause.empty()) out[l.number] = l.pause;
    return out;
  }
  // The pointers lead into scenes, so they hold only while this object lives and its scenes are
  // left unchanged.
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

// Reads the digits before the first "#": "12#text" gives 12, while "text", "#text", "1a#text" and
// "12345#text" give nothing. The limit of four digits also keeps n far below overflow. Any later
// "#" stays in the text, where textFaults reports it.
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

// Walks the entries once, carrying the open scene and the last line number. A fault is recorded
// and the walk goes on, so one run reports every problem it meets; only a broken opening ends it
// at once, because nothing after it could be placed reliably.
ParsedScript parseScript(const std::vector<std::string>& entries) {
  ParsedScript p;
  auto fault = [&](std::size_t i, const std::string& what) {
    p.faults.push_back("entry " + std::to_string(i) + ": " + what);
  };
  // The size test must come first, as it guards both index accesses. An entry without a number
  // yields an empty optional, which also compares unequal to 0 and is rejected here.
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
      // An empty scene is reported but still stored, so it shows up as 0 in sceneSizes instead of
      // silently shifting the scenes after it.
      if (scene.empty()) fault(i, "scene without lines");
      p.scenes.push_back(std::move(scene));
      // A moved-from vector has no guaranteed content, and the emptiness of scene decides the
      // checks below, so it is cleared explicitly.
      scene.clear();
    } else if (isPause(e)) {
      // A pause belongs to the latest line of the open scene. Right after "," there is no such
      // line, and calling back() on the empty vector would be undefined, so this test has to
      // precede the others.
      if (scene.empty())
        fault(i, "pause right after a scene break");
      else if (!scene.back().pause.empty())
        fault(i, "two pauses after line " + std::to_string(scene.back().number));
      else
        scene.back().pause = e;
    } else if (auto n = lineNumber(e)) {
      if (*n != lastNumber + 1)
        fault(i, "line " + std::to_string(*n) + " follows line " + std::to_string(lastNumber));
      // Taken over even when the number was wrong, so a gap counts once: 1, 3, 4 is faulted at 3
      // and not again at 4.
      lastNumber = *n;
      scene.push_back({*n, e.substr(e.find('#') + 1), ""});
    } else if (e == "end" || e == ".") {
      fault(i, "\"" + e + "\" is added by the player, not stored");
    } else {
      fault(i, "unknown entry \"" + e + "\"");
    }
  }
  // Lines still open here are reported but never reach scenes, so sceneSizes, pauses and lines do
  // not see them. The reported index is one past the last entry.
  if (!scene.empty()) fault(entries.size(), "the last scene is not closed by \",\"");
  return p;
}

// Code points of a text; the files are valid UTF-8 because the JSON parser refuses anything else.
std::u32string decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length, its low bits start the value and each following byte adds
    // six more. For "ż", bytes C5 BC, 0xC5 & 0x1F is 5, and 5 shifted by six with 0x3C added gives
    // U+017C.
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The Arabic vowel signs: tanween, the short vowels, shadda, sukun and the dagger alif.
bool isArabicMark(char32_t c) {
  return (c >= 0x064B && c <= 0x0652) || c == 0x0670;
}
// Shadda, sukun and the dagger alif are marks but not vowels here, which lets vowellingOf accept a
// shadda next to a vowel and still count two vowels as a fault.
bool isArabicVowel(char32_t c) {
  return c >= 0x064B && c <= 0x0650;
}
bool isArabicLetter(char32_t c) {
  return c >= 0x0621 && c <= 0x064A;
}

// Width of a row in characters: vowel signs sit on their letter and take no room of their own.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (char32_t c : decode(s))
    if (!isArabicMark(c)) ++n;
  return n;
}

// Vowelling of an Arabic text as a reader for children writes it.
struct Vowelling {
  std::size_t letters = 0, marks = 0;
  std::vector<std::string> faults;

  // A text without Arabic letters yields 0 instead of a division by zero.
  double marksPerLetter() const { return letters ? static_cast<double>(marks) / letters : 0; }
};

// A letter carries one vowel (or tanween or sukun), with a shadda beside it when doubled; a
// mark never stands without its letter, and every word is vowelled. Long vowels, the alif of
// the article and a lam before a sun letter stay bare, so a fully vowelled text still has
// fewer marks than letters.
Vowelling vowellingOf(const std::string& text) {
  Vowelling v;
  const std::u32string t = decode(text);
  auto fault = [&](std::size_t at, const std::string& what) {
    v.faults.push_back(what + " at character " + std::to_string(at));
  };
  bool wordHasLetter = false, wordHasMark = false;
  std::size_t wordStart = 0;
  // Runs one step past the end with an imagined space, so the last word is closed by the same
  // branch as the others.
  for (std::size_t i = 0; i <= t.size(); ++i) {
    const char32_t c = i < t.size() ? t[i] : U' ';
    if (isArabicLetter(c)) {
      ++v.letters;
      if (!wordHasLetter) wordStart = i;
      wordHasLetter = true;
      int vowels = 0, shaddas = 0;
      std::size_t j = i + 1;
      for (; j < t.size() && isArabicMark(t[j]); ++j) {
        ++v.marks;
        if (isArabicVowel(t[j])) ++vowels;
        if (t[j] == 0x0651) ++shaddas;
      }
      if (j > i + 1) wordHasMark = true;
      // j - i - 1 is the number of marks on this letter. The limit of two also catches mixtures
      // the two counters let through, such as shadda, vowel and sukun together.
      if (vowels > 1 || shaddas > 1 || j - i - 1 > 2) fault(i, "more than one vowel on a letter");
      if (shaddas == 1 && vowels == 0) fault(i, "shadda without its vowel");
      // Jumps to the last mark of this letter, and the loop's increment then moves past it.
      // Otherwise the marks would be visited again and faulted as standing without a letter.
      i = j - 1;
    } else if (isArabicMark(c)) {
      fault(i, "vowel sign without a letter");
    } else if (c == U' ' || c == U'\n' || c == U'-' || c == 0x2013) {
      // Faults a bare word once, at its first letter, however many letters it has. Words without
      // Arabic letters, such as "Max", never set wordHasLetter and pass; punctuation not listed
      // above neither ends a word nor counts.
      if (wordHasLetter && !wordHasMark) fault(wordStart, "word without vowels");
      wordHasLetter = wordHasMark = false;
    }
  }
  return v;
}

// Returns at least one row: an empty text gives one empty row, and a closing line feed gives an
// empty last one, which textFaults then reports as blank.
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
  // A single Arabic letter decides the script, so Latin names inside an Arabic text pass, while
  // one Arabic letter in any other language is a fault.
  if (hasArabicLetter(text) != (lng == 8)) out.push_back("written in the wrong script");
  return out;
}

std::optional<json> readJson(const std::string& relative) {
  std::ifstream in(std::string(PB_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) return std::nullopt;
  // With exceptions switched off, a syntax error gives a discarded value. Callers thus get the
  // same empty result for a missing file and for broken JSON.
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
    // One entry that is not a string rejects the whole script; skipping it would shift the entry
    // numbers in the parser's messages.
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
    // Only the number of faults is compared. In "stored end markers" the scene is already closed,
    // so just "end" and "." count, giving 2.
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

TEST(StoryScriptParser, JudgesArabicVowelling) {
  struct Case {
    const char* what;
    const char* text;
    std::size_t faults;
  };
  const std::vector<Case> cases = {
      {"fully vowelled", "ذَهَبَ الْوَلَدُ إِلَى الْمَدْرَسَةِ.", 0},
      {"shadda with its vowel, either order", "دَرَّسَ السَّيِّدُ", 0},
      {"bare text", "ذهب الولد", 2},
      {"one bare word", "ذَهَبَ الولد", 1},
      {"shadda alone", "دَرّسَ", 1},
      {"two vowels on a letter", "كَتَبَُ", 1},
      {"a mark on a space", "كَتَبَ َ", 1},
      {"Latin words are not judged", "«كَلْبٌ» Max", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto v = vowellingOf(c.text);
    EXPECT_EQ(v.faults.size(), c.faults) << joined(v.faults);
  }
  EXPECT_EQ(vowellingOf("ذهب").marksPerLetter(), 0);
  EXPECT_EQ(vowellingOf("كَتَبَ").marksPerLetter(), 1);
  // A vowel sign takes no room in a row.
  EXPECT_EQ(codePoints("كَتَبَ"), 3u);
}

TEST(StoryScripts, EveryBookFileNamesItselfAndHoldsEightLanguages) {
  for (const auto& b : books()) {
    SCOPED_TRACE(b.name);
    auto j = readJson("data/stories/" + b.name + ".json");
    ASSERT_TRUE(j) << "missing or unreadable";
    EXPECT_EQ(j->value("book", ""), b.name);
    ASSERT_TRUE(j->contains("scripts") && (*j)["scripts"].is_object());
    // An exact count together with the loop below proves that the keys are "1" to "8" and nothing
    // else.
    EXPECT_EQ((*j)["scripts"].size(), static_cast<std::size_t>(kLanguages));
    for (int lng = 1; lng <= kLanguages; ++lng) EXPECT_TRUE(scriptOf(*j, lng)) << "language " << lng;
  }
}

struct ScriptCase {
  const BookTable* book;
  int lng;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// failure messages.
void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.book->name << " language " << c.lng;
}

class StoryScript : public ::testing::TestWithParam<ScriptCase> {
 protected:
  // A failed ASSERT here keeps the test body from running. Grammar faults do not fail the set-up;
  // FollowsTheGrammar reports them, and the other tests judge whatever was parsed.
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

// Children read Arabic fully vowelled, and the synthesiser needs the short vowels to speak it:
// every letter that is pronounced with a vowel carries its mark.
constexpr double kMinMarksPerLetter = 0.55;

TEST(StoryScripts, ArabicIsFullyVowelled) {
  for (const auto& b : books()) {
    SCOPED_TRACE(b.name);
    auto j = readJson("data/stories/" + b.name + ".json");
    ASSERT_TRUE(j) << "missing or unreadable";
    auto script = scriptOf(*j, 8);
    ASSERT_TRUE(script);
    ParsedScript parsed = parseScript(*script);
    std::vector<std::pair<int, std::string>> texts = {{0, parsed.title}};
    for (const ScriptLine* line : parsed.lines()) texts.emplace_back(line->number, line->text);
    Vowelling total;
    double lowest = 1;
    int lowestLine = -1;
    for (const auto& [number, text] : texts) {
      // Judged row by row, so that a well vowelled line cannot hide a sparse row in its average.
      // At the minimum of 0.55, a row of 20 letters needs 11 marks.
      for (const auto& row : rows(text)) {
        Vowelling v = vowellingOf(row);
        EXPECT_TRUE(v.faults.empty()) << "line " << number << ": " << row << joined(v.faults);
        EXPECT_GE(v.marksPerLetter(), kMinMarksPerLetter) << "line " << number << ": " << row;
        total.letters += v.letters;
        total.marks += v.marks;
        if (v.marksPerLetter() < lowest) lowest = v.marksPerLetter(), lowestLine = number;
      }
    }
    std::cout << b.name << " Arabic: " << total.marks << " vowel signs on " << total.letters << " letters ("
              << total.marksPerLetter() << " a letter), sparsest row in line " << lowestLine << " at "
              << lowest << "\n";
  }
}

std::vector<ScriptCase> allScripts() {
  std::vector<ScriptCase> out;
  // The loop variable must be a reference: the address stored is that of the table's element, and
  // a copy would be gone after its turn.
  for (const auto& b : books())
    for (int lng = 1; lng <= kLanguages; ++lng) out.push_back({&b, lng});
  return out;
}

INSTANTIATE_TEST_SUITE_P(StoryBooks, StoryScript, ::testing::ValuesIn(allScripts()),
                         [](const ::testing::TestParamInfo<ScriptCase>& p) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique, as in "book1_language3".
                           return p.param.book->name + "_language" + std::to_string(p.param.lng);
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
      // Must be fatal, since the lines below dereference the iterator and read a string from it.
      ASSERT_TRUE(it != texts.end() && it->is_string()) << "language " << lng;
      const std::string text = it->get<std::string>();
      EXPECT_FALSE(text.empty()) << "language " << lng;
      EXPECT_EQ(hasArabicLetter(text), lng == 8) << "language " << lng;
    }
  }
}

}  // namespace
}  // namespace pb
