// Sound file decoding for the mixer.
#include "runtime/sound/AudioDecoder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/sound/Mp3Reader.h"
#include "runtime/sound/ReaderLimits.h"
#include "runtime/sound/Resampler.h"
#include "runtime/sound/SndfileReader.h"

namespace pb::runtime {
namespace {

// Decodes a sound file in one pass: the extension picks the reader and the size limit, the reader
// yields float samples and the resampler turns them into a shared buffer, with each failed check
// returning a null buffer and a message.
bool isMp3(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".mp3";
}

}  // namespace

DecodedSound AudioDecoder::decode(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {nullptr, "no such file: " + path};
  bool mp3 = isMp3(path);
  // A file that vanishes after the check above is reported through ec instead of an exception.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return {nullptr, "cannot examine " + path};
  if (size > (mp3 ? ReaderLimits::kMaxMp3Bytes : ReaderLimits::kMaxOtherBytes))
    return {nullptr, "file too large for a sound (" + path + ")"};
  PcmAudio pcm = mp3 ? Mp3Reader::read(path) : SndfileReader::read(path);
  if (!pcm.ok()) return {nullptr, pcm.error + " (" + path + ")"};
  auto buffer = std::make_shared<SoundBuffer>(Resampler::toMixerRate(pcm));
  // One frame at 192 kHz rounds to 0 frames at 44.1 kHz, so a non-empty decode can still end here.
  if (buffer->frames() == 0) return {nullptr, "no audio in the file (" + path + ")"};
  return {std::move(buffer), {}};
}

}  // namespace pb::runtime
