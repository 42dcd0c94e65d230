// Writes a short looping piece from a style: a melody of motifs over a chord progression, with
// bass, chords, an accompaniment figure and light percussion. Seeded, so a style always gives
// the same piece.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Instruments.h"

namespace pb::sound {

enum class Figure { Arpeggio8, Arpeggio16, OomPah, Waltz, Strum, HarpRoll };

struct Style {
  std::string name;
  uint64_t seed = 1;
  int tonic = 60;                                 // MIDI note of the key's tonic; the melody moves above it
  std::array<int, 7> mode{0, 2, 4, 5, 7, 9, 11};  // semitones of the scale degrees
  double bpm = 100;
  int beatsPerBar = 4;
  std::vector<int> form;                 // section indices in playing order
  std::vector<std::vector<int>> chords;  // per section: one scale degree (0 = I) per bar
  Voice lead = Voice::Flute;
  Voice echo = Voice::Bell;  // doubles the melody softly an octave up
  bool hasEcho = false;
  Voice pad = Voice::Pad;
  Voice bass = Voice::Bass;
  Voice figureVoice = Voice::Harp;
  Figure figure = Figure::Arpeggio8;
  double busy = 0.5;  // 0 calm .. 1 many short notes
  double swing = 0;   // delay of off-beat eighths, in beats
  bool shaker = false, kick = false, timpani = false;
  double room = 0.6, damp = 0.5, wet = 0.3;  // reverb
  // Cut above 2.5 kHz, where Pico's soft s, f and t are; bright instruments need more.
  double shelfDb = -10;
};

class Composer {
 public:
  explicit Composer(const Style& style);

  // Length of one loop in seconds.
  double length() const;
  // Every note of one loop.
  std::vector<Note> compose();

 private:
  struct Slot {
    double onset, duration;  // beats within the bar
  };
  std::vector<Slot> rhythm(bool cadence, bool final);
  std::vector<int> chordTones(int degree) const;
  double pitchOf(int degree, int octaveShift) const;
  int nearestChordTone(int around, int chord) const;
  void accompanyBar(int bar, int chord, int section, std::vector<Note>& out);
  double beatTime(int bar, double beat) const;

  Style _style;
  Random _random;
  int _lastDegree = 4;  // melody position in scale degrees above the tonic
};

}  // namespace pb::sound
