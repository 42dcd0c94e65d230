// Timed input scripts for the headless harness: one command a line, "SECONDS COMMAND ARGS",
// times on the application's clock since start, "#" starts a comment.
#pragma once

#include <string>
#include <vector>

namespace pb::runtime {

enum class ScriptOp {
  Tap,
  Press,
  Move,
  Release,
  Drag,
  TapOn,
  Key,
  Screenshot,
  Dump,
  Deactivate,
  Activate,
  Resize,
  ExpectView,
  ChangeView,
  CheckLayout,
  Quit
};

struct ScriptCommand {
  double time = 0;  // seconds on the application's clock
  ScriptOp op = ScriptOp::Quit;
  std::vector<double> numbers;     // coordinates, sizes, durations
  std::vector<std::string> words;  // names, file paths, key names, values
  int line = 0;                    // line number in the script, for messages
  std::string text;                // the line as written
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;  // sorted by time, stable for equal times
  std::string error;                    // "line N: ..." when the script is malformed
};

ScriptParse parseScript(const std::string& text);

// Key names of the script mapped to the codes the application routes; 0 for an unknown name.
int scriptKeyCode(const std::string& name);

}  // namespace pb::runtime
