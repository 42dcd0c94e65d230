// The browser drives the frames: each is a callback at the display's refresh
// (requestAnimationFrame), returning to the browser between them so the page stays alive.
#include "runtime/os/MainLoop.h"

#include <emscripten.h>

namespace pb::runtime::os {
namespace {

FrameLoop* running = nullptr;  // the page's one loop, for its script hook

void oneFrame(void* arg) {
  auto* loop = static_cast<FrameLoop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  int status = loop->finish();
  running = nullptr;
  delete loop;
  // A harness run's end is its verdict; a child's leaves the application (history.pre.js).
  MAIN_THREAD_EM_ASM({
    if (!new URLSearchParams(location.search).has('script')) Module.pbLeave();
  });
  emscripten_force_exit(status);
}

}  // namespace

int runFrames(FrameLoop loop) {
  // Lives as long as the page: main() does not return to the browser through the stack.
  auto* kept = new FrameLoop(std::move(loop));
  running = kept;
  // 0 frames per second: at the browser's refresh. true: main() stops here, its locals kept
  // alive, and returns to the browser.
  emscripten_set_main_loop_arg(&oneFrame, kept, 0, true);
  return 0;
}

}  // namespace pb::runtime::os

// The page's script hook (script.pre.js): one line of the harness's script language, without
// its time. 0 taken, 1 refused (no loop runs, or the line is no command).
extern "C" EMSCRIPTEN_KEEPALIVE int pb_web_script(const char* line) {
  using pb::runtime::os::running;
  if (!running || !running->command || !line) return 1;
  return running->command(line) ? 0 : 1;
}
