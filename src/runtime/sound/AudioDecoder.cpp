// Sound file decoding for the mixer.
#include "runtime/sound/AudioDecoder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/sound/Mp3Reader.h"
#include "runtime/sound/Resampler.h"
#include "runtime/sound/SndfileReader.h"

namespace pb::runtime {
namespace {

bool isMp3(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".mp3";
}

}  // namespace

DecodedSound AudioDecoder::decode(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {nullptr, "no such file: " + path};
  PcmAudio pcm = isMp3(path) ? Mp3Reader::read(path) : SndfileReader::read(path);
  if (!pcm.ok()) return {nullptr, pcm.error + " (" + path + ")"};
  auto buffer = std::make_shared<SoundBuffer>(Resampler::toMixerRate(pcm));
  if (buffer->frames() == 0) return {nullptr, "no audio in the file (" + path + ")"};
  return {std::move(buffer), {}};
}

}  // namespace pb::runtime
