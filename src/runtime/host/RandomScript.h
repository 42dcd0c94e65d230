// Random input for the headless harness: a script of taps, drags, keys, screen turns and
// deactivations drawn from a seed, so that a run that goes wrong can be repeated exactly.
#pragma once

#include <string>

namespace pb::runtime {

struct RandomScriptOptions {
  unsigned seed = 1;
  int events = 1000;  // commands before the final quit
  int width = 1080;   // physical screen at the start; turns swap the sides
  int height = 2400;
  double startTime = 12;  // seconds on the application's clock of the first event
  double minGap = 0.05;   // seconds between events
  double maxGap = 0.6;
};

// The script text, one command a line, ending with "quit". Back presses stay more than 2.3 s
// apart, so the bare home screen's double back never ends the run early; every deactivation
// is followed by an activation.
std::string randomScript(const RandomScriptOptions& options);

}  // namespace pb::runtime
