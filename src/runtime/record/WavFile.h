// The recordings' file format: 16-bit PCM WAV, mono. Written whole from samples, and read back
// strictly, so a damaged or planted file is refused rather than played as noise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb::runtime {

struct PcmMono {
  std::vector<std::int16_t> samples;
  int rate = 0;  // Hz
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// The bytes of a WAV file holding `sound`.
std::string encodeWav(const PcmMono& sound);

// Reads 16-bit PCM WAV bytes (mono, or stereo mixed down to mono) at 8 to 96 kHz. False with
// the reason in `why` when the header is not that, a chunk runs past the end, or there is no
// sound at all.
bool decodeWav(const std::string& bytes, PcmMono& out, std::string& why);

}  // namespace pb::runtime
