// One line being recorded: what the microphone hears from start to stop, at most a minute,
// with the level for a meter, and the take handed back with the silence at both ends cut off.
// Driven from the main thread once a frame.
#pragma once

#include <string>

#include "runtime/record/Microphone.h"
#include "runtime/record/WavFile.h"

namespace pb::runtime {

class LineCapture {
 public:
  static constexpr double kMaxSeconds = 60;

  enum class State {
    Idle,       // nothing started, or the take was handed over
    Recording,  // the microphone is heard
    AtLimit,    // stopped by itself at kMaxSeconds; the take waits to be handed over
    Lost,       // the device went away mid-line; what came before is dropped
  };

  explicit LineCapture(Microphone& microphone) : mic_(microphone) {}

  // Starts a new take; false with the reason when the microphone cannot be had.
  bool start(std::string& why);
  // Takes in what the microphone heard since the last step and follows the limit and the
  // device.
  void step();
  // Stops and hands back the take, trimmed; empty when it was silence throughout, lost or
  // never started.
  PcmMono finish();
  // Drops the take.
  void cancel();

  State state() const { return state_; }
  double seconds() const;
  // The loudness of the last tenth of a second, 0 (silence, -60 dB and below) to 1 (full scale).
  double level() const { return level_; }

 private:
  void measureLevel(std::size_t from);

  Microphone& mic_;
  State state_ = State::Idle;
  PcmMono take_;
  double level_ = 0;
};

}  // namespace pb::runtime
