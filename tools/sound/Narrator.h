// The narrator of the stories: speaks one subtitle line at a child's reading pace in the
// language's own voice, and knows when each word of the subtitle is said.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "NarratorVoice.h"
#include "SpeechText.h"

namespace pb::sound {

// When one word of the subtitle sounds, in milliseconds of the finished sound file.
struct WordTiming {
  long startMs = 0, endMs = 0;
  WordSpan span;  // code points of the subtitle text
};

struct Narration {
  AudioBuffer sound;              // 44.1 kHz mono, with its short silences at both ends
  std::vector<WordTiming> words;  // one per word of the subtitle, in order
  double wordsPerMinute = 0;      // over the speech, the silences at the ends and the pauses left out
  int rate = 0;                   // the synthesiser setting that gave that pace
  double alignSeconds = 0;        // spent finding the word times of a voice that gives none
};

class Narrator {
 public:
  // The voice of a language 1..8; language 2's for any other number.
  static const NarratorVoice& voiceOf(int language);

  Narrator(int language, std::map<std::string, std::string> hints);
  // A narrator in a voice of the caller's choosing (to hear one language in another synthesiser).
  Narrator(NarratorVoice voice, std::map<std::string, std::string> hints);

  // Speaks a subtitle line (line feeds, punctuation and vowel marks as the subtitle shows
  // them). Empty sound with error set on failure, also when the synthesiser would switch to
  // another language's voice for a word that has no pronunciation hint (espeak-ng reads every
  // line, as the narrator or as the reference that times the words of a Pico voice).
  Narration narrate(const std::string& subtitle, std::string& error) const;

  // The timings as the JSON array [[startMs, endMs, firstCodePoint, codePointCount], ...].
  static std::string timingsJson(const std::vector<WordTiming>& words);

 private:
  NarratorVoice _voice;
  std::map<std::string, std::string> _hints;
};

}  // namespace pb::sound
