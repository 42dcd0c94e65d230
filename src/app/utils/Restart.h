// The restart service. This build cannot restart itself, so a restart ends the application
// through the main object's quit.
#pragma once

#include <functional>

namespace pb {

class Main;

class Restart {
 public:
  // `quit` ends the application (the main object's `quit`).
  Restart(Main* m, std::function<void()> quit);

  Main* m = nullptr;

  // Writes the trace notice, then quits.
  void restartNow();

 private:
  std::function<void()> quit_;
};

}  // namespace pb
