// Where a parent's voice comes in: the system's microphone through SDL's capture, or in the
// harness a WAV file played as one. Used on the main thread; the samples a device delivers on
// its own thread wait in the implementation until taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb::runtime {

class Microphone {
 public:
  virtual ~Microphone() = default;
  // Starts delivering sound; false with a sentence for the trace log when there is no
  // microphone, the system refused it, or it cannot be opened.
  virtual bool start(std::string& why) = 0;
  // Stops delivering and lets the device go; samples not yet taken are dropped.
  virtual void stop() = 0;
  // Appends what came in since the last call.
  virtual void take(std::vector<std::int16_t>& out) = 0;
  // Samples per second of what `take` hands out; valid after a successful start.
  virtual int rate() const = 0;
  // True once the device went away while it delivered (unplugged, taken by the system).
  virtual bool lost() const = 0;
};

}  // namespace pb::runtime
