// Restart as a plain quit.
#include "app/utils/Restart.h"

#include <utility>

#include "app/MK.h"
#include "app/Main.h"

namespace pb {

// Ends the application through the callback given to the constructor; if that is empty, restartNow
// only writes its trace line.
Restart::Restart(Main* main, std::function<void()> quit) : m(main), quit_(std::move(quit)) {}

void Restart::restartNow() {
  MK::traceCS(m->log(), this, MK::getFunctionName(), "native component missing, quitting instead");
  if (quit_) quit_();
}

}  // namespace pb
