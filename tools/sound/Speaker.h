// Speech synthesis through the espeak-ng library. The library keeps global state, so one
// process holds one Speaker and speaks one line at a time; parallel work uses processes.
#pragma once

#include <string>

#include "AudioBuffer.h"

namespace pb::sound {

class Speaker {
 public:
  // The process's speaker; the library is initialised on first use.
  static Speaker& instance();

  // Speaks text with an espeak-ng voice name ("pl", "pt-BR", ...) at a rate in words per
  // minute. The result is mono at the library's own rate with leading and trailing silence cut.
  // Empty (no samples) with error set on failure.
  AudioBuffer speak(const std::string& text, const std::string& voice, int wordsPerMinute,
                    std::string& error);

  // Loads the library and its data; speak does it on first use. The library's output depends
  // on what it spoke before, so callers that need repeatable output initialise once and speak
  // each line in a fresh child process.
  bool initialise(std::string& error);

 private:
  Speaker() = default;

  int _rate = 0;  // library sample rate, 0 until initialised
};

}  // namespace pb::sound
