// Decodes WebP bytes or files into engine bitmaps (RGBA, straight alpha).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace pb::runtime {

struct DecodedImage {
  engine::Bitmap bitmap;  // empty on failure
  int errorCode = 0;      // an ImageErrorCode; 0 on success
  std::string error;      // why it failed
};

class WebpDecoder {
 public:
  static DecodedImage decode(const std::vector<std::uint8_t>& bytes);
  static DecodedImage decodeFile(const std::string& path);
};

}  // namespace pb::runtime
