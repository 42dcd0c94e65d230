// Decodes WebP bytes or files into engine bitmaps (RGBA, straight alpha).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/ImageCodec.h"

namespace pb::runtime {

struct DecodedImage {
  engine::Bitmap bitmap;  // empty on failure
  int errorCode = 0;      // an ImageErrorCode; 0 on success
  std::string error;      // why it failed
};

class WebpDecoder {
 public:
  // The limits of the embedded picture decoder, checked on the header before anything is
  // allocated: a 30-byte file may claim any size up to 16383 x 16383.
  static constexpr int kMaxSide = engine::ImageCodec::kMaxSide;
  static constexpr long long kMaxPixels = engine::ImageCodec::kMaxPixels;
  // Larger files are refused unread; the pictures of the content are a few megabytes at most.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // A picture whose RGBA pixels would take more than `maxDecodedBytes` is refused (too large)
  // on its header, before its pixels are allocated.
  static DecodedImage decode(const std::vector<std::uint8_t>& bytes, std::size_t maxDecodedBytes = kNoLimit);
  static DecodedImage decodeFile(const std::string& path, std::size_t maxDecodedBytes = kNoLimit);
};

}  // namespace pb::runtime
