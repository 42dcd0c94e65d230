// Speech synthesis through the espeak-ng library. The library keeps global state, so one
// process holds one Speaker and speaks one line at a time; parallel work uses processes.
#pragma once

#include <string>
#include <vector>

namespace pb::sound {

// A narrator's voice for one language: the espeak-ng voice with its variant and the pitch
// settings, both 0 to 100 as the library takes them (50 is its default).
struct VoiceSettings {
  std::string name;  // "en+f2": language, then the variant
  int pitch = 50;    // base pitch
  int range = 50;    // how far the melody of a phrase moves around it
};

// What the library said: samples at its own rate, and where each word it read begins.
struct Utterance {
  struct Word {
    size_t position = 0;  // code point of the input text where the word starts, from 0
    size_t length = 0;    // its length in code points
    size_t sample = 0;    // first sample of the word (pauses before it may be included)
  };
  int rate = 0;
  std::vector<short> samples;
  std::vector<Word> words;
};

class Speaker {
 public:
  // The process's speaker; the library is initialised on first use.
  static Speaker& instance();

  // Speaks SSML at a rate in the library's words per minute (80 at the slowest), with wordGap
  // tens of milliseconds of extra pause between words. Empty samples with error set on failure.
  // The output is exactly what the library made, silence at the ends included.
  Utterance speak(const std::string& ssml, const VoiceSettings& voice, int wordsPerMinute, int wordGap,
                  std::string& error);

  // The phonemes of plain text, with the library's "(xx)" marks where it would switch to
  // another language's voice for a word.
  std::string phonemes(const std::string& text, const VoiceSettings& voice, std::string& error);

  // Loads the library and its data; speak does it on first use. The library's output depends
  // on what it spoke before, so callers that need repeatable output initialise once and speak
  // each line in a fresh child process.
  bool initialise(std::string& error);

 private:
  Speaker() = default;
  bool select(const VoiceSettings& voice, std::string& error);

  int _rate = 0;  // library sample rate, 0 until initialised
};

}  // namespace pb::sound
