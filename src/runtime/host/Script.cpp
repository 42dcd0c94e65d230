// Parsing of harness scripts; every malformed line is an error naming the line.
#include "runtime/host/Script.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "runtime/host/KeyCodes.h"

namespace pb::runtime {

namespace {

struct Shape {
  ScriptOp op;
  int numbers;   // numeric arguments first
  int minWords;  // then word arguments
  int maxWords;
};

const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> table = {
      {"tap", {ScriptOp::Tap, 2, 0, 0}},           {"press", {ScriptOp::Press, 2, 0, 0}},
      {"move", {ScriptOp::Move, 2, 0, 0}},         {"release", {ScriptOp::Release, 2, 0, 0}},
      {"drag", {ScriptOp::Drag, 5, 0, 0}},         {"tap-on", {ScriptOp::TapOn, 0, 1, 1}},
      {"key", {ScriptOp::Key, 0, 1, 1}},           {"screenshot", {ScriptOp::Screenshot, 0, 1, 1}},
      {"dump", {ScriptOp::Dump, 0, 1, 1}},         {"deactivate", {ScriptOp::Deactivate, 0, 0, 0}},
      {"activate", {ScriptOp::Activate, 0, 0, 0}}, {"resize", {ScriptOp::Resize, 2, 0, 0}},
      {"expect", {ScriptOp::ExpectView, 0, 2, 2}}, {"change-view", {ScriptOp::ChangeView, 0, 1, 2}},
      {"quit", {ScriptOp::Quit, 0, 0, 0}},         {"check-layout", {ScriptOp::CheckLayout, 0, 0, 0}},
  };
  return table;
}

bool toNumber(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

std::string checkCommand(const std::string& name, ScriptCommand& c) {
  if (c.op == ScriptOp::Key && scriptKeyCode(c.words[0]) == 0) return "unknown key '" + c.words[0] + "'";
  if (c.op == ScriptOp::ExpectView && c.words[0] != "view") return "expect takes 'view NAME'";
  if (c.op == ScriptOp::ExpectView) c.words.erase(c.words.begin());
  if (c.op == ScriptOp::Screenshot && !c.words[0].ends_with(".png")) return "screenshot needs a .png file";
  if (c.op == ScriptOp::Resize && (c.numbers[0] < 1 || c.numbers[1] < 1))
    return "resize needs a positive size";
  if (c.op == ScriptOp::Drag && c.numbers[4] <= 0) return "drag needs a positive duration";
  (void)name;
  return {};
}

}  // namespace

int scriptKeyCode(const std::string& name) {
  static const std::map<std::string, int> codes = {
      {"enter", keys::kEnter}, {"back", keys::kBack}, {"menu", keys::kMenu}, {"left", keys::kLeft},
      {"right", keys::kRight}, {"up", keys::kUp},     {"down", keys::kDown},
  };
  auto it = codes.find(name);
  return it == codes.end() ? 0 : it->second;
}

ScriptParse parseScript(const std::string& text) {
  ScriptParse out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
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
    if (!toNumber(w[0], c.time) || c.time < 0) return fail("a line starts with its time in seconds");
    if (w.size() < 2) return fail("missing command");
    auto it = shapes().find(w[1]);
    if (it == shapes().end()) return fail("unknown command '" + w[1] + "'");
    const Shape& shape = it->second;
    c.op = shape.op;
    size_t args = w.size() - 2;
    if (args < static_cast<size_t>(shape.numbers + shape.minWords) ||
        args > static_cast<size_t>(shape.numbers + shape.maxWords))
      return fail("wrong number of arguments for '" + w[1] + "'");
    for (int i = 0; i < shape.numbers; ++i) {
      double v = 0;
      if (!toNumber(w[2 + i], v)) return fail("'" + w[2 + i] + "' is not a number");
      c.numbers.push_back(v);
    }
    c.words.assign(w.begin() + 2 + shape.numbers, w.end());
    if (std::string why = checkCommand(w[1], c); !why.empty()) return fail(why);
    out.commands.push_back(std::move(c));
  }
  std::stable_sort(out.commands.begin(), out.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return out;
}

}  // namespace pb::runtime
