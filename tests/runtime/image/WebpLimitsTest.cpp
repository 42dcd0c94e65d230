// Pictures that would cost more than any picture of the content, or than their owner allows:
// sizes are refused on the header, before anything is allocated, and files that are no regular files are
// refused without waiting on them.
#include <gtest/gtest.h>
#include <webp/encode.h>
#ifndef _WIN32
#include <sys/stat.h>  // mkfifo
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/EventLog.h"
#include "runtime/image/ImageRequest.h"
#include "runtime/image/WebpDecoder.h"
#include "runtime/image/WebpImageLoader.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put24(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 3; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// RIFF container around one chunk.
Bytes riff(const char* chunk, const Bytes& payload) {
  Bytes b;
  tag(b, "RIFF");
  put32(b, static_cast<std::uint32_t>(4 + 8 + payload.size()));
  tag(b, "WEBP");
  tag(b, chunk);
  put32(b, static_cast<std::uint32_t>(payload.size()));
  for (std::uint8_t x : payload) b.push_back(x);
  return b;
}

// The extended header alone: 30 bytes that claim a canvas of any size up to 2^24 a side.
Bytes extendedHeader(std::uint32_t w, std::uint32_t h) {
  Bytes p{0, 0, 0, 0};
  put24(p, w - 1);
  put24(p, h - 1);
  return riff("VP8X", p);
}

// A lossless header (signature and 14-bit sides) with no image data behind it.
Bytes losslessHeader(std::uint32_t w, std::uint32_t h) {
  Bytes p{0x2f};
  put32(p, (w - 1) | ((h - 1) << 14));
  return riff("VP8L", p);
}

TEST(WebpLimits, OversizedPicturesAreRefusedOnTheirHeader) {
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"extended header claiming 20000 x 20000", extendedHeader(20000, 20000)},
      {"lossless 16383 x 16383", losslessHeader(16383, 16383)},
      {"lossless just over the pixel limit", losslessHeader(8193, 8192)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage out = WebpDecoder::decode(c.bytes);
    EXPECT_EQ(out.errorCode, kImageCorrupt);
    EXPECT_NE(out.error.find("too large"), std::string::npos) << out.error;
    EXPECT_TRUE(out.bitmap.rgba.empty());
  }
  // At the side limit the header passes; the missing data is what fails.
  DecodedImage atLimit = WebpDecoder::decode(losslessHeader(16384, 4));
  EXPECT_EQ(atLimit.errorCode, kImageCorrupt);
  EXPECT_EQ(atLimit.error.find("too large"), std::string::npos) << atLimit.error;
}

// The owner's limit on the decoded size is judged on the header too: a few bytes that claim
// the largest picture allowed are refused as too large, and a picture is decoded up to exactly
// its own size.
TEST(WebpLimits, PicturesOverTheOwnersLimitAreRefusedOnTheirHeader) {
  const std::size_t largest = std::size_t{8192} * 8192 * 4;
  DecodedImage claim = WebpDecoder::decode(losslessHeader(8192, 8192), largest - 1);
  EXPECT_EQ(claim.errorCode, kImageTooLarge);
  EXPECT_NE(claim.error.find("too large"), std::string::npos) << claim.error;
  EXPECT_TRUE(claim.bitmap.rgba.empty());
  // Within the limit the same header goes on to its (missing) data.
  EXPECT_EQ(WebpDecoder::decode(losslessHeader(8192, 8192), largest).errorCode, kImageCorrupt);

  test::TempDir dir;
  std::vector<std::uint8_t> rgba(32 * 16 * 4, 90);
  std::uint8_t* encoded = nullptr;
  std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), 32, 16, 32 * 4, &encoded);
  ASSERT_GT(size, 0u);
  {
    std::ofstream f(dir.file("small.webp"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(encoded), static_cast<std::streamsize>(size));
  }
  WebPFree(encoded);
  EventLog log;
  MainThreadQueue queue;
  WebpImageLoader loader{log, queue};
  for (std::size_t limit : {rgba.size(), rgba.size() - 1}) {
    SCOPED_TRACE(limit);
    int code = 0, completions = 0;
    auto req = loader.load(
        dir.file("small.webp"), limit, [&](engine::Bitmap&&) { ++completions; },
        [&](int c, const std::string&) { code = c; });
    ASSERT_TRUE(loader.waitIdle(20000));
    queue.drain();
    EXPECT_EQ(completions, limit == rgba.size() ? 1 : 0);
    EXPECT_EQ(code, limit == rgba.size() ? 0 : kImageTooLarge);
  }
}

TEST(WebpLimits, WhatIsNoRegularFileGivesAnErrorEventWithoutWaiting) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.file("folder.webp"));
  std::vector<const char*> names = {"folder.webp"};
#ifndef _WIN32
  // Windows has neither FIFOs in the file system nor /dev/zero.
  ASSERT_EQ(::mkfifo(dir.file("fifo.webp").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.webp"));
  names.insert(names.end(), {"fifo.webp", "zero.webp"});
#endif
  EventLog log;
  MainThreadQueue queue;
  WebpImageLoader loader{log, queue};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    int errors = 0, code = 0, completions = 0;
    auto req = loader.load(
        dir.file(name), [&](engine::Bitmap&&) { ++completions; },
        [&](int c, const std::string&) {
          ++errors;
          code = c;
        });
    ASSERT_TRUE(loader.waitIdle(20000));
    queue.drain();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(code, kImageUnreadable);
  }
}

}  // namespace
}  // namespace pb::runtime
