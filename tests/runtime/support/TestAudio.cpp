// Test sound files through libsndfile.
#include "runtime/support/TestAudio.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/record/WavFile.h"

namespace pb::runtime::test {
namespace {

// Samples are interleaved, one value repeated across the channels of a frame: 0.5 s at 44100 Hz in
// stereo gives 22050 frames and 44100 floats.
std::vector<float> samples(const Tone& t) {
  auto frames = static_cast<std::size_t>(std::llround(t.seconds * t.rate));
  std::vector<float> out(frames * t.channels);
  for (std::size_t f = 0; f < frames; ++f) {
    double v = t.frequency > 0 ? t.amplitude * std::sin(2 * std::numbers::pi * t.frequency * f / t.rate)
                               : t.amplitude;
    for (int c = 0; c < t.channels; ++c) out[f * t.channels + c] = static_cast<float>(v);
  }
  return out;
}

// Shared by both writers, which differ only in `format`. The result of sf_close counts too,
// because closing is when the last buffered data and the header are finished.
bool write(const std::string& path, const Tone& tone, int format) {
  SF_INFO info{};
  info.samplerate = tone.rate;
  info.channels = tone.channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  auto data = samples(tone);
  // sf_writef_float counts in frames, not single samples, hence the division by the channel count.
  sf_count_t frames = static_cast<sf_count_t>(data.size() / tone.channels);
  bool ok = sf_writef_float(f, data.data(), frames) == frames;
  return sf_close(f) == 0 && ok;
}

}  // namespace

bool writeWav(const std::string& path, const Tone& tone) {
  return write(path, tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

bool writeMp3(const std::string& path, const Tone& tone) {
  return write(path, tone, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}

std::string voiceLikeWav(double seconds, int rate) {
  PcmMono s;
  s.rate = rate;
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The slow factor swings between 0.2 and 1.0, so the peaks move between 1800 and 9000: well
    // inside the 16-bit range, yet not fading to nothing.
    s.samples.push_back(static_cast<std::int16_t>(9000 * std::sin(2 * std::numbers::pi * 220 * t) *
                                                  (0.6 + 0.4 * std::sin(2 * std::numbers::pi * 4 * t))));
  }
  return encodeWav(s);
}

}  // namespace pb::runtime::test
