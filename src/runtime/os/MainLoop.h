// Who drives the frames. A desktop program loops by itself and waits between frames; a page in
// the browser must return to the browser after every frame, which calls it again at the
// display's next refresh. Each platform layer implements runFrames its way.
#pragma once

#include <functional>
#include <string>

namespace pb::runtime::os {

struct FrameLoop {
  std::function<bool()> frame;  // one frame; false when the loop is to end
  std::function<void()> pace;   // waits until the next frame is due (loops that drive themselves)
  std::function<int()> finish;  // after the last frame; the exit status
  // A harness command given while the loop runs (a page's script hook), run from the next
  // frame; false with the reason traced when it is no command. Loops without a hook ignore it.
  std::function<bool(const std::string&)> command;
};

// Runs frames until one returns false and returns what finish() gives. In the browser it
// returns only when the page ends, and finish() ends the program with its status.
int runFrames(FrameLoop loop);

}  // namespace pb::runtime::os
