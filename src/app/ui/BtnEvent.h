// What a button hands its handler for every event: the type ("down", "up", "upOut", "move",
// "out", "in"), the button, its name at that moment and the engine touch of the phase.
#pragma once

#include <string>

#include "engine/touch/Touch.h"

namespace pb {

class Btn;

struct BtnEvent {
  std::string type;        // one of the Btn::TOUCH_* constants
  Btn* target = nullptr;   // the emitting button; valid while the handler runs
  std::string targetName;  // the button's name when the event was emitted
  engine::Touch touch;     // location and phase of the touch that caused the event
};

}  // namespace pb
