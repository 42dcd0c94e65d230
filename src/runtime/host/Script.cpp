// Parsing of harness scripts; every malformed line is an error naming the line.
#include "runtime/host/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "runtime/host/KeyCodes.h"

namespace pb::runtime {

namespace {

// Reads a script into a list of commands sorted by time. For each line parseScript drops the
// comment, splits the rest at white space, reads the time and looks the command word up in
// shapes(), which tells how many numbers and words must follow; checkCommand then tests what such
// counts cannot express. The first malformed line discards the commands gathered so far, so the
// caller gets either the whole script or an error. The number parser also serves options of the
// command line.
struct Shape {
  ScriptOp op;
  int numbers;   // numeric arguments first
  int minWords;  // then word arguments
  int maxWords;
};

// A count covers what follows the command word: "drag" takes 5 numbers (two points and a
// duration), and "mic" takes 1 or 2 words, since only its "file" form has a path.
const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> table = {
      {"tap", {ScriptOp::Tap, 2, 0, 0}},
      {"press", {ScriptOp::Press, 2, 0, 0}},
      {"move", {ScriptOp::Move, 2, 0, 0}},
      {"hover", {ScriptOp::Hover, 2, 0, 0}},
      {"release", {ScriptOp::Release, 2, 0, 0}},
      {"drag", {ScriptOp::Drag, 5, 0, 0}},
      {"wheel", {ScriptOp::Wheel, 3, 0, 0}},
      {"tap-on", {ScriptOp::TapOn, 0, 1, 1}},
      {"key", {ScriptOp::Key, 0, 1, 1}},
      {"screenshot", {ScriptOp::Screenshot, 0, 1, 1}},
      {"dump", {ScriptOp::Dump, 0, 1, 1}},
      {"deactivate", {ScriptOp::Deactivate, 0, 0, 0}},
      {"activate", {ScriptOp::Activate, 0, 0, 0}},
      {"resize", {ScriptOp::Resize, 2, 0, 0}},
      {"insets", {ScriptOp::Insets, 4, 0, 0}},
      {"expect", {ScriptOp::ExpectView, 0, 2, 2}},
      {"change-view", {ScriptOp::ChangeView, 0, 1, 2}},
      {"quit", {ScriptOp::Quit, 0, 0, 0}},
      {"check-layout", {ScriptOp::CheckLayout, 0, 0, 0}},
      {"mic", {ScriptOp::Mic, 0, 1, 2}},
      {"record", {ScriptOp::Record, 0, 1, 3}},
  };
  return table;
}

// Returns the reason for a refusal, or an empty text when the command is fine. It indexes numbers
// and words without looking at their sizes, so the counts from shapes() must have been checked
// before.
std::string checkCommand(const std::string& name, ScriptCommand& c) {
  // Code 0 means an unknown name, so "f11", which has no code, passes only through isWindowKey.
  if (c.op == ScriptOp::Key && scriptKeyCode(c.words[0]) == 0 && !isWindowKey(c.words[0]))
    return "unknown key '" + c.words[0] + "'";
  if (c.op == ScriptOp::Wheel && c.numbers[2] == 0) return "wheel needs a non-zero number of notches";
  if (c.op == ScriptOp::ExpectView && c.words[0] != "view") return "expect takes 'view NAME'";
  // Drops the fixed word "view", so that "expect view home" leaves "home" as words[0], where the
  // script runner looks for the name.
  if (c.op == ScriptOp::ExpectView) c.words.erase(c.words.begin());
  if (c.op == ScriptOp::Mic && !((c.words[0] == "file" && c.words.size() == 2) ||
                                 ((c.words[0] == "lose" || c.words[0] == "none") && c.words.size() == 1)))
    return "mic takes 'file PATH', 'none' or 'lose'";
  if (c.op == ScriptOp::Screenshot && !c.words[0].ends_with(".png")) return "screenshot needs a .png file";
  if (c.op == ScriptOp::Resize &&
      (c.numbers[0] < 1 || c.numbers[1] < 1 || c.numbers[0] > kScriptMaxScreenSide ||
       c.numbers[1] > kScriptMaxScreenSide))
    return "resize needs a size of 1 to " + std::to_string(kScriptMaxScreenSide) + " pixels a side";
  if (c.op == ScriptOp::Insets) {
    for (double v : c.numbers) {
      // Fractions are refused because the runner casts insets to int, which would silently cut
      // 10.5 to 10.
      if (v < 0 || v > kScriptMaxScreenSide || v != std::floor(v))
        return "insets need whole numbers of 0 to " + std::to_string(kScriptMaxScreenSide) + " pixels";
    }
  }
  // A drag of zero seconds must not pass: the runner divides the elapsed time by the duration.
  if (c.op == ScriptOp::Drag && (c.numbers[4] <= 0 || c.numbers[4] > kScriptMaxSeconds))
    return "drag needs a positive duration of at most " + std::to_string(kScriptMaxSeconds) + " seconds";
  // Covers the numbers of every command, wheel notches included.
  for (double v : c.numbers) {
    if (std::fabs(v) > kScriptMaxCoordinate)
      return "a number beyond +/-" + std::to_string(kScriptMaxCoordinate);
  }
  (void)name;
  return {};
}

}  // namespace

// Plain decimal numbers only: "nan", "inf" and hexadecimal are refused, and so is anything
// that overflows; tiny values such as 1e-320 read as the near-zero numbers they are.
bool parseScriptNumber(const std::string& s, double& out) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s) {
    // strtod by itself would accept leading spaces, "0x10", "inf" and "nan", so their characters
    // are shut out first.
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!ok) return false;
  }
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The end check catches what the character filter lets through, such as "1-2" or "1e", where
  // strtod stops early. out is written only on success.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  // ERANGE is reported for underflow as well as overflow; the size test lets the tiny results
  // through.
  if (errno == ERANGE && std::fabs(v) > 1) return false;
  out = v;
  return true;
}

int scriptKeyCode(const std::string& name) {
  static const std::map<std::string, int> codes = {
      {"enter", keys::kEnter}, {"back", keys::kBack}, {"menu", keys::kMenu}, {"left", keys::kLeft},
      {"right", keys::kRight}, {"up", keys::kUp},     {"down", keys::kDown},
  };
  auto it = codes.find(name);
  return it == codes.end() ? 0 : it->second;
}

bool isWindowKey(const std::string& name) {
  return name == "f11";
}

ScriptParse parseScript(const std::string& text) {
  ScriptParse out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Without a '#' find gives npos and the whole line is kept. There is no quoting, so an
    // argument can contain neither '#' nor a space.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      out.error = "line " + std::to_string(lineNo) + ": " + why + ": " + raw;
      out.commands.clear();
      return out;
    };
    ScriptCommand c;
    c.line = lineNo;
    c.text = raw;
    if (!parseScriptNumber(w[0], c.time) || c.time < 0 || c.time > kScriptMaxSeconds)
      return fail("a line starts with its time in seconds (0 to " + std::to_string(kScriptMaxSeconds) + ")");
    if (w.size() < 2) return fail("missing command");
    auto it = shapes().find(w[1]);
    if (it == shapes().end()) return fail("unknown command '" + w[1] + "'");
    const Shape& shape = it->second;
    c.op = shape.op;
    // Cannot wrap below zero, as lines of fewer than two words were refused above.
    size_t args = w.size() - 2;
    if (args < static_cast<size_t>(shape.numbers + shape.minWords) ||
        args > static_cast<size_t>(shape.numbers + shape.maxWords))
      return fail("wrong number of arguments for '" + w[1] + "'");
    for (int i = 0; i < shape.numbers; ++i) {
      double v = 0;
      if (!parseScriptNumber(w[2 + i], v)) return fail("'" + w[2 + i] + "' is not a number");
      c.numbers.push_back(v);
    }
    // What follows the numbers: "1 expect view home" has none, so both "view" and "home" land
    // here.
    c.words.assign(w.begin() + 2 + shape.numbers, w.end());
    if (std::string why = checkCommand(w[1], c); !why.empty()) return fail(why);
    out.commands.push_back(std::move(c));
  }
  // Lines may stand in any order in the script. Commands with equal times keep their written
  // order, which matters for a press and a release at the same moment.
  std::stable_sort(out.commands.begin(), out.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return out;
}

}  // namespace pb::runtime
