// Each sample is made exactly as the narration is (pace, level, word times), only the voice
// differs, so what a listener hears apart is the synthesiser.
#include "VoiceSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Mp3Encoder.h"
#include "Narrator.h"

namespace pb::sound {

namespace {

constexpr int kLinesPerLanguage = 3;
constexpr int kKbps = 56;

// Full scale 1.0 gives 0 dB and 0.5 about -6.0; zero has no finite logarithm, so it gets -200 and
// the table still prints a number.
double dbfs(double v) {
  return v > 0 ? 20.0 * std::log10(v) : -200.0;
}

// The level over the speech alone (the silences at both ends left out), as the levels check does.
double speechRms(const AudioBuffer& s) {
  // The limit follows the sound itself: a peak of 0.8 trims samples at or below 0.008 from both
  // ends. In a silent buffer the limit is 0 and every sample meets it, so a reaches b and the
  // result is 0 without a division by zero.
  const float floor = s.peak() * 0.01f;
  size_t a = 0, b = s.samples.size();
  while (a < b && std::fabs(s.samples[a]) <= floor) ++a;
  while (b > a && std::fabs(s.samples[b - 1]) <= floor) --b;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s.samples[i]) * s.samples[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

bool write(const std::filesystem::path& path, const AudioBuffer& sound, std::string& error) {
  const std::vector<unsigned char> bytes = Mp3Encoder(kKbps).encode(sound, error);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out a failure of the last buffered bytes while it can still be reported;
  // the destructor would swallow it.
  if (!out.flush()) error = "cannot write " + path.string();
  return static_cast<bool>(out);
}

}  // namespace

int writeVoiceSamples(const std::vector<SpokenLine>& lines, const Pronunciations& hints,
                      const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int status = 0;
  double alignTotal = 0, alignLongest = 0;
  int aligned = 0;
  std::printf("%-8s %-9s %-22s %7s %9s %9s %9s\n", "language", "voice", "line", "wpm", "rms dBFS",
              "peak dBFS", "align ms");
  for (int language = 1; language <= 8; ++language) {
    int taken = 0;
    for (const SpokenLine& line : lines) {
      // The prefix must stand at the very start, which leaves out other books and also guarantees
      // the length that the substr below counts on. taken restarts for each language.
      if (line.language != language || line.output.find("sounds/book1/") != 0 || taken == kLinesPerLanguage)
        continue;
      ++taken;
      NarratorVoice old = Narrator::voiceOf(language);
      // Cleared on a copy, so current below keeps its Pico settings while both voices share the
      // same pauses and rate.
      old.pico = {};
      const NarratorVoice& current = Narrator::voiceOf(language);
      std::vector<std::pair<std::string, NarratorVoice>> voices = {{"espeak-ng", old}};
      if (current.usesPico()) voices.emplace_back("pico", current);
      // "sounds/book1/2/3.mp3" -> "book1/2/3", named "book1-2-3"
      const std::string stem = line.output.substr(7, line.output.size() - 11);
      // The 11 characters taken off are the 7 of "sounds/" and the 4 of ".mp3": 20 characters in
      // the example leave 9.
      std::string name = stem;
      std::replace(name.begin(), name.end(), '/', '-');
      for (const auto& [label, voice] : voices) {
        std::string error;
        const Narration n = Narrator(voice, hints.of(language)).narrate(line.text, error);
        const std::filesystem::path path = std::filesystem::path(dir) / (name + "-" + label + ".mp3");
        // A voice that fails costs its own row and sets the exit status; the other voice and the
        // remaining lines are still made.
        if (n.sound.samples.empty() || !write(path, n.sound, error)) {
          std::fprintf(stderr, "pb-sound: error: %s (%s): %s\n", stem.c_str(), label.c_str(), error.c_str());
          status = 1;
          continue;
        }
        // Only Pico rows enter the average, so the espeak-ng ones do not dilute it.
        if (label == "pico") {
          alignTotal += n.alignSeconds;
          alignLongest = std::max(alignLongest, n.alignSeconds);
          ++aligned;
        }
        std::printf("%-8d %-9s %-22s %7.1f %9.1f %9.1f %9.1f\n", language, label.c_str(), stem.c_str(),
                    n.wordsPerMinute, dbfs(speechRms(n.sound)), dbfs(n.sound.peak()),
                    n.alignSeconds * 1000.0);
      }
    }
  }
  if (aligned > 0)
    std::printf("word alignment: %.1f ms a line on average, %.1f ms at the longest, over %d lines\n",
                alignTotal * 1000.0 / aligned, alignLongest * 1000.0, aligned);
  std::printf("voice samples in %s\n", dir.c_str());
  return status;
}

}  // namespace pb::sound
