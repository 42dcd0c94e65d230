// Which files the WAV reader decodes: the WAV family in its plain encodings, whatever writer
// made them; everything else libsndfile would recognise is refused before a sample is read.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sound/AudioDecoder.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

// 0.1 s of a tone at 8 kHz in the given format; false when libsndfile cannot write it.
bool writeTone(const std::string& path, int format, int channels) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const sf_count_t frames = 800;
  std::vector<float> data(static_cast<std::size_t>(frames) * channels);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  bool ok = sf_writef_float(f, data.data(), frames) == frames;
  return sf_close(f) == 0 && ok;
}

TEST(SndfileReader, DecodesTheWavFamilyInItsPlainEncodings) {
  test::TempDir dir;
  struct Case {
    const char* what;
    int format;
    int channels;
    int decodedChannels;
  };
  const Case cases[] = {
      {"16-bit PCM, stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 2},
      {"unsigned 8-bit PCM", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1},
      {"32-bit float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 1},
      {"u-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 1},
      {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 1},
      {"Microsoft ADPCM", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 2},
      {"extensible header, 24-bit, three channels", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 3, 2},
      {"RF64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("ok.wav");
    ASSERT_TRUE(writeTone(path, c.format, c.channels));
    DecodedSound decoded = AudioDecoder::decode(path);
    ASSERT_NE(decoded.buffer, nullptr) << decoded.error;
    EXPECT_EQ(decoded.buffer->channels, c.decodedChannels);
    // The ADPCM encodings fill their last block with silence.
    EXPECT_GE(decoded.buffer->durationMs(), 99.0);
    EXPECT_LE(decoded.buffer->durationMs(), 130.0);
  }
}

TEST(SndfileReader, RefusesOtherContainersAndRareCodecsWithAReason) {
  using namespace std::literals;
  test::TempDir dir;
  struct Case {
    const char* what;
    int format;    // written by libsndfile, unless `bytes` are given
    int cutBytes;  // taken off the end, as an interrupted copy leaves a file
    std::string_view bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"AIFF named .wav", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 0, {}, "not a WAV file"},
      {"Sun AU named .wav", SF_FORMAT_AU | SF_FORMAT_PCM_16, 0, {}, "not a WAV file"},
      {"Apple lossless named .wav", SF_FORMAT_CAF | SF_FORMAT_ALAC_16, 0, {}, "not a WAV file"},
      {"Sony Wave64", SF_FORMAT_W64 | SF_FORMAT_PCM_16, 0, {}, "not a WAV file"},
      {"a RIFF file of another kind", 0, 0, "RIFF\x04\0\0\0AVI "sv, "not a WAV file"},
      {"a WAV header cut before its kind", 0, 0, "RIFF\x04\0\0\0WA"sv, "not a WAV file"},
      {"G.721 ADPCM in WAV", SF_FORMAT_WAV | SF_FORMAT_G721_32, 0, {}, "encoding"},
      {"GSM 6.10 in WAV", SF_FORMAT_WAV | SF_FORMAT_GSM610, 0, {}, "encoding"},
      // libsndfile writes past its block buffer when this one runs out mid-block.
      {"NMS ADPCM in WAV, cut short", SF_FORMAT_WAV | SF_FORMAT_NMS_ADPCM_24, 20, {}, "encoding"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("refused.wav");
    if (!c.bytes.empty()) {
      std::ofstream(path, std::ios::binary) << c.bytes;
    } else {
      ASSERT_TRUE(writeTone(path, c.format, 1));
      std::filesystem::resize_file(path, std::filesystem::file_size(path) - c.cutBytes);
    }
    DecodedSound decoded = AudioDecoder::decode(path);
    EXPECT_EQ(decoded.buffer, nullptr);
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
  }
}

}  // namespace
}  // namespace pb::runtime
