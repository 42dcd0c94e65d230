// WAV decoding through libsndfile.
#include "runtime/sound/SndfileReader.h"

#include <sndfile.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/sound/ReaderLimits.h"

namespace pb::runtime {
namespace {

// Wider files exist (ambisonics, multitrack), but nothing this mixer plays has more.
constexpr int kMaxFileChannels = 32;

// The content's sounds are WAV files. libsndfile recognises some twenty other containers and
// as many codecs by their bytes alone, whatever the file's name: code this player never needs,
// whose faults it would take on (libsndfile 1.2 writes past a buffer while decoding an NMS
// ADPCM file that is cut short, and computes out of range in the headers of others). Only
// files that begin as a WAV file (RIFF, its big-endian twin RIFX or its 64-bit form RF64) reach
// the library, and only the encodings of ordinary WAV files are decoded.
std::string headProblem(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "cannot open";
  char head[12] = {};
  std::size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  std::string_view riff(head, 4), wave(head + 8, 4);
  bool wav = got == sizeof head && (riff == "RIFF" || riff == "RIFX" || riff == "RF64") && wave == "WAVE";
  return wav ? "" : "not a WAV file";
}

bool isPlainWavEncoding(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
      return true;
    default:
      return false;
  }
}

// Empty when the file is a WAV this reader decodes, else why not.
std::string refusal(const SF_INFO& info) {
  if (!isPlainWavEncoding(info.format)) return "a WAV encoding this player does not read";
  if (info.channels <= 0 || info.channels > kMaxFileChannels || info.samplerate < ReaderLimits::kMinRate ||
      info.samplerate > ReaderLimits::kMaxRate)
    return "no audio stream of a supported format";
  if (info.frames > static_cast<sf_count_t>(info.samplerate) * ReaderLimits::kMaxSeconds)
    return "longer than " + std::to_string(ReaderLimits::kMaxSeconds) + " seconds";
  return {};
}

// Keeps the first two channels of wider files: surround sound has no use on this mixer.
void appendFrames(PcmAudio& pcm, const std::vector<float>& block, sf_count_t frames, int fileChannels) {
  for (sf_count_t f = 0; f < frames; ++f) {
    const float* frame = block.data() + f * fileChannels;
    for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(frame[c]);
  }
}

}  // namespace

PcmAudio SndfileReader::read(const std::string& path) {
  if (std::string why = headProblem(path); !why.empty()) return PcmAudio::failure(why);
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return PcmAudio::failure(std::string("cannot open: ") + sf_strerror(nullptr));
  // The header's counts are outside input: the channel count sizes the read block and the
  // frame count is never used to reserve, so a short file claiming hours costs nothing.
  if (std::string why = refusal(info); !why.empty()) {
    sf_close(file);
    return PcmAudio::failure(why);
  }
  PcmAudio pcm;
  pcm.rate = info.samplerate;
  pcm.channels = info.channels >= 2 ? 2 : 1;
  const std::size_t maxSamples = ReaderLimits::maxSamples(pcm.rate, pcm.channels);
  const sf_count_t blockFrames = 4096;
  std::vector<float> block(static_cast<std::size_t>(blockFrames) * info.channels);
  for (;;) {
    sf_count_t got = sf_readf_float(file, block.data(), blockFrames);
    if (got <= 0) break;
    if (pcm.samples.size() + static_cast<std::size_t>(got) * pcm.channels > maxSamples) {
      sf_close(file);
      return PcmAudio::failure("longer than " + std::to_string(ReaderLimits::kMaxSeconds) + " seconds");
    }
    appendFrames(pcm, block, got, info.channels);
  }
  int err = sf_error(file);
  std::string why = err ? sf_strerror(file) : "";
  sf_close(file);
  if (err) return PcmAudio::failure("decoding failed: " + why);
  if (pcm.samples.empty()) return PcmAudio::failure("no audio in the file");
  return pcm;
}

}  // namespace pb::runtime
