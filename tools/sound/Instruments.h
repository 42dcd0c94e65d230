// The soft synthesised instruments of the music: additive plucks, mallets, flutes and pads, FM
// bells, and a few gentle percussion sounds. Each note is rendered straight into a stereo mix.
#pragma once

#include "AudioBuffer.h"
#include "Random.h"

namespace pb::sound {

enum class Voice {
  Pluck,
  Harp,
  Marimba,
  Bell,
  Celesta,
  Flute,
  Pad,
  Strings,
  Horn,
  Bass,
  Shaker,
  Kick,
  Timpani
};

struct Note {
  double start = 0;       // seconds from the start of the piece
  double length = 0.5;    // seconds the note is held
  double pitch = 60;      // MIDI note number (fractional for detuning)
  float velocity = 0.8f;  // 0..1
  Voice voice = Voice::Pluck;
  float pan = 0;  // -1 left .. 1 right
};

class Instruments {
 public:
  // Adds one note to the stereo mix; a note running past the end of the buffer is cut there.
  static void render(const Note& note, AudioBuffer& mix, Random& random);

  // How long a note sounds beyond its start, release and ringing included.
  static double soundingLength(const Note& note);
};

}  // namespace pb::sound
