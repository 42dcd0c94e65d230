// Speech synthesis through the SVOX Pico library, the narrator of the languages it has voices for.
// The library runs in a memory area of its own with one engine at a time, so one process holds
// one PicoSpeaker, kept for the voice it last spoke with.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pb::sound {

// A Pico voice: its language code and speaker, which name the two lingware files
// (<language>_ta.bin, the text analysis, and <language>_<speaker>_sg.bin, the signal).
struct PicoVoice {
  std::string language;  // "en-US"
  std::string speaker;   // "lh0"
};

class PicoSpeaker {
 public:
  static constexpr int kRate = 16000;                  // the library's only output rate
  static constexpr int kSlowest = 20, kFastest = 500;  // speed levels, 100 the voice's own

  static PicoSpeaker& instance();
  ~PicoSpeaker();

  // Speaks text with Pico's own markup (<break time="Nms"/>) at a speed level (percent of the
  // voice's normal speed). The samples are what the library made, silence at the ends included;
  // empty with error set on failure.
  std::vector<short> speak(const std::string& text, const PicoVoice& voice, int speedLevel,
                           std::string& error);

  // Where the lingware files are looked for: the directory the distribution installs them in,
  // unless PICO_LANG_DIR names another.
  static std::string lingwareDir();

 private:
  PicoSpeaker() = default;
  bool open(const PicoVoice& voice, std::string& error);
  void close();

  struct Library;
  std::unique_ptr<Library> _lib;
  std::string _voice;  // "en-US/lh0" when open
};

}  // namespace pb::sound
