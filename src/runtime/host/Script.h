// Timed input scripts for the headless harness: one command a line, "SECONDS COMMAND ARGS",
// times on the application's clock since start, "#" starts a comment.
#pragma once

#include <string>
#include <vector>

namespace pb::runtime {

// Limits on a script's numbers, so that a script can neither hang a run nor ask for a screen no
// renderer can make: times and durations in seconds on the application's clock, screen sides
// in physical pixels (as --screen), coordinates in physical pixels.
inline constexpr int kScriptMaxSeconds = 1000000;
inline constexpr int kScriptMaxScreenSide = 16384;
inline constexpr int kScriptMaxCoordinate = 1000000;

enum class ScriptOp {
  Tap,
  Press,
  Move,
  Hover,
  Release,
  Drag,
  Wheel,
  TapOn,
  Key,
  Screenshot,
  Dump,
  Deactivate,
  Activate,
  Resize,
  Insets,
  ExpectView,
  ChangeView,
  CheckLayout,
  Mic,     // "mic file PATH" hears another WAV file from the next take on, "mic lose" unplugs it
  Record,  // handed to the application: "record open book1", "record start" ...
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

// A decimal number as scripts and time options write it; false for "nan", "inf", hexadecimal
// and anything out of the range of a double.
bool parseScriptNumber(const std::string& text, double& out);

// Key names of the script mapped to the codes the application routes; 0 for an unknown name.
int scriptKeyCode(const std::string& name);
// Keys the window itself handles rather than the application ("f11": full screen).
bool isWindowKey(const std::string& name);

}  // namespace pb::runtime
