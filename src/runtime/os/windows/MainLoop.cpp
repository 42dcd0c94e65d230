// A desktop program drives its own frames, waiting between them.
#include "runtime/os/MainLoop.h"

namespace pb::runtime::os {

int runFrames(FrameLoop loop) {
  while (loop.frame()) loop.pace();
  return loop.finish();
}

}  // namespace pb::runtime::os
