// Sound file decoding for the mixer.
#include "runtime/sound/AudioDecoder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/sound/Mp3Reader.h"
#include "runtime/sound/ReaderLimits.h"
#include "runtime/sound/Resampler.h"
#include "runtime/sound/SndfileReader.h"
#include "runtime/storage/BoundedFile.h"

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
  const bool mp3 = isMp3(path);
  // Read whole through the bounded read (regular files only, never waiting on a FIFO), so the
  // libraries see bytes, not a path they would open and read without limits.
  std::string bytes;
  const FileReadResult read =
      readBoundedFile(path, mp3 ? ReaderLimits::kMaxMp3Bytes : ReaderLimits::kMaxOtherBytes, bytes);
  if (read.status == FileRead::TooLarge) return {nullptr, "file too large for a sound (" + read.why + ")"};
  if (!read.ok()) return {nullptr, read.why};
  PcmAudio pcm = mp3 ? Mp3Reader::read(bytes) : SndfileReader::read(bytes);
  bytes = std::string();
  if (!pcm.ok()) return {nullptr, pcm.error + " (" + path + ")"};
  auto buffer = std::make_shared<SoundBuffer>(Resampler::toMixerRate(pcm));
  if (buffer->frames() == 0) return {nullptr, "no audio in the file (" + path + ")"};
  return {std::move(buffer), {}};
}

}  // namespace pb::runtime
