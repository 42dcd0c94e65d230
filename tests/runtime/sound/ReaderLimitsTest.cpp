// Sound files whose lengths, rates or sizes would cost more memory than any sound of the
// content, and what is no sound file at all: refused with a reason instead of decoded whole.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>  // mkfifo
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/sound/AudioDecoder.h"
#include "runtime/sound/ReaderLimits.h"
#include "runtime/support/TempDir.h"
#include "runtime/support/TestAudio.h"

namespace pb::runtime {
namespace {

void put16(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
void put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

// A 16-bit PCM WAV file whose header says `claimedBytes` of samples follow while `frames`
// frames of silence actually do.
void writeWav(const std::string& path, int rate, int channels, std::uint32_t claimedBytes,
              std::size_t frames) {
  std::string b = "RIFF";
  put32(b, 36 + claimedBytes);
  b += "WAVEfmt ";
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<std::uint32_t>(channels));
  put32(b, static_cast<std::uint32_t>(rate));
  put32(b, static_cast<std::uint32_t>(rate * channels * 2));
  put16(b, static_cast<std::uint32_t>(channels * 2));
  put16(b, 16);
  b += "data";
  put32(b, claimedBytes);
  std::ofstream out(path, std::ios::binary);
  out << b;
  std::string silence(frames * static_cast<std::size_t>(channels) * 2, '\0');
  out << silence;
}

std::uint32_t bytesOf(int rate, int channels, double seconds) {
  return static_cast<std::uint32_t>(rate * seconds) * static_cast<std::uint32_t>(channels) * 2;
}

TEST(SoundReaderLimits, FilesBeyondALimitAreRefusedWithAReason) {
  test::TempDir dir;
  struct Case {
    const char* what;
    std::string file;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const int over = ReaderLimits::kMaxSeconds + 1;
  const Case cases[] = {
      {"a WAV longer than the limit", "long.wav",
       [&](const std::string& p) { writeWav(p, 8000, 1, bytesOf(8000, 1, over), 8000 * over); },
       "longer than"},
      {"a WAV at 1 Hz", "slow.wav", [](const std::string& p) { writeWav(p, 1, 1, 200, 100); }, "supported"},
      // A small file that decodes long: 8 kHz mono MP3 costs a few hundred kilobytes.
      {"an MP3 longer than the limit", "long.mp3",
       [&](const std::string& p) {
         ASSERT_TRUE(test::writeMp3(p, {.seconds = static_cast<double>(over),
                                        .rate = 8000,
                                        .channels = 1,
                                        .amplitude = 0.1,
                                        .frequency = 0}));
       },
       "longer than"},
      {"an MP3 larger than the file limit", "big.mp3",
       [](const std::string& p) {
         std::ofstream(p) << "ID3";
         std::filesystem::resize_file(p, ReaderLimits::kMaxMp3Bytes + 1);
       },
       "too large"},
      // What is no regular file is named as such, not as missing, and a FIFO is not waited on.
      {"a folder", "folder.wav", [](const std::string& p) { std::filesystem::create_directory(p); },
       "not a regular file"},
#ifndef _WIN32
      {"a FIFO", "fifo.mp3", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
#endif
      {"nothing", "missing.wav", [](const std::string&) {}, "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(dir.file(c.file));
    DecodedSound decoded = AudioDecoder::decode(dir.file(c.file));
    EXPECT_EQ(decoded.buffer, nullptr);
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
  }
}

}  // namespace
}  // namespace pb::runtime
