// The narrator's voice of one language and the pace every line is brought to.
#pragma once

#include "PicoSpeaker.h"
#include "Speaker.h"
#include "SpeechText.h"

namespace pb::sound {

struct NarratorVoice {
  VoiceSettings voice;  // espeak-ng: the narrator, or the reference the Pico voice is timed by
  Pauses pauses;
  int rate = 120;   // espeak-ng words a minute that give the language's typical line the target pace
  PicoVoice pico;   // the narrator where it has a language; empty for espeak-ng's own languages
  int speed = 100;  // Pico's speed level for the language's typical line
  bool usesPico() const { return !pico.language.empty(); }
};

// The band every line's pace is brought into, in words a minute of speech, inside the 110 to 135
// a child follows best, so the narrator does not sound metronomic yet never hurries.
struct PaceBand {
  static constexpr double kSlowest = 117, kFastest = 128;
};

}  // namespace pb::sound
