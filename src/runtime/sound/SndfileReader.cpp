// WAV decoding through libsndfile.
#include "runtime/sound/SndfileReader.h"

#include <sndfile.h>

#include <string>
#include <string_view>

#include "runtime/sound/MemoryStream.h"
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
std::string headProblem(std::string_view bytes) {
  if (bytes.size() < 12) return "not a WAV file";
  std::string_view riff = bytes.substr(0, 4), wave = bytes.substr(8, 4);
  bool wav = (riff == "RIFF" || riff == "RIFX" || riff == "RF64") && wave == "WAVE";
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

MemoryStream& streamOf(void* user) {
  return *static_cast<MemoryStream*>(user);
}

SF_VIRTUAL_IO memoryIo() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* user) -> sf_count_t {
    return static_cast<sf_count_t>(streamOf(user).bytes.size());
  };
  io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
    return static_cast<sf_count_t>(streamOf(user).seek(offset, whence));
  };
  io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
    return count <= 0 ? 0
                      : static_cast<sf_count_t>(streamOf(user).read(out, static_cast<std::size_t>(count)));
  };
  io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
  io.tell = [](void* user) -> sf_count_t { return static_cast<sf_count_t>(streamOf(user).position); };
  return io;
}

}  // namespace

PcmAudio SndfileReader::read(std::string_view bytes) {
  if (std::string why = headProblem(bytes); !why.empty()) return PcmAudio::failure(why);
  SF_INFO info{};
  MemoryStream stream{bytes};
  SF_VIRTUAL_IO io = memoryIo();
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &stream);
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
