// One rendering of a subtitle line at the narrator's pace: the synthesiser's own setting only
// steers towards it (pauses and long words make the two differ), so a line is spoken again with a
// corrected setting until its pace over the speech lies in the band.
#pragma once

#include <string>
#include <vector>

#include "NarratorVoice.h"

namespace pb::sound {

struct Take {
  int rate = 0;                         // samples a second
  std::vector<short> samples;           // as the library made them, silences at the ends included
  size_t first = 0, last = 0;           // the speech: first and one past the last audible sample
  double pace = 0;                      // words a minute over the speech, its pauses left out
  int setting = 0;                      // the espeak-ng rate or the Pico speed level that gave it
  std::vector<Utterance::Word> events;  // where espeak-ng said each word begins (Pico says nothing)
};

// The line in espeak-ng's voice of the language; empty samples with error set on failure.
Take espeakTake(const SpeechText& text, const NarratorVoice& voice, std::string& error);

// The line in the language's Pico voice; empty samples with error set on failure.
Take picoTake(const SpeechText& text, const NarratorVoice& voice, std::string& error);

// The line in the language's Pico voice at a given speed, with a break of breakMs after every
// word: each word said alone in silence, so where it is can be read off the sound.
Take picoWordByWord(const SpeechText& text, const NarratorVoice& voice, int speed, int breakMs,
                    std::string& error);

}  // namespace pb::sound
