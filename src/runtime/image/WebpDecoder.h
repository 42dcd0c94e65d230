// Decodes WebP bytes or files into engine bitmaps (RGBA, straight alpha).
#pragma once

#include <cstddef>
#include <cstdint>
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

  static DecodedImage decode(const std::vector<std::uint8_t>& bytes);
  static DecodedImage decodeFile(const std::string& path);
};

}  // namespace pb::runtime
