// Decoding of PNG and JPEG pictures into bitmaps and encoding of bitmaps as PNG, for textures,
// atlases and screenshots. Failures are empty results with a message, never exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace pb::engine {

class ImageCodec {
 public:
  // Picks the decoder from the leading bytes; PNG and JPEG are understood.
  static std::optional<Bitmap> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<Bitmap> decodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // PNG bytes of a bitmap (RGBA, straight alpha); empty on failure.
  static std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);
  static bool writePng(const Bitmap& bitmap, const std::string& path);
  // Whole file, or nothing when it cannot be read.
  static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);
  // Pictures larger than this on either side, or in pixels, are refused before any memory is
  // allocated for them, so a corrupt header cannot exhaust memory.
  static constexpr int kMaxSide = 16384;
  static constexpr long long kMaxPixels = 8192LL * 8192LL;
};

}  // namespace pb::engine
