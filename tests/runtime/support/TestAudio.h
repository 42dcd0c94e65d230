// Sound files made on the spot for the mixer tests: a sine tone of known length and level.
#pragma once

#include <string>

namespace pb::runtime::test {

struct Tone {
  double seconds = 1.0;
  int rate = 44100;
  int channels = 1;
  double amplitude = 0.5;  // peak, 0 to 1
  double frequency = 440;  // Hz; 0 gives a constant level (handy for volume checks)
};

// Writes a 16-bit WAV file; false when libsndfile refused.
bool writeWav(const std::string& path, const Tone& tone);
// Writes an MP3 file through libsndfile's MPEG encoder; false when refused.
bool writeMp3(const std::string& path, const Tone& tone);
// The bytes of a mono 16-bit WAV of a voice-like sound for the microphone tests: a 220 Hz tone
// whose loudness comes and goes four times a second, never silent.
std::string voiceLikeWav(double seconds, int rate = 16000);

}  // namespace pb::runtime::test
