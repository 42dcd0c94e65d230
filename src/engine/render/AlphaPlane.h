// The coverage of a picture kept on the CPU: one alpha byte per pixel, all a glow or a shadow
// needs of it. It may be a copy of a decoded picture's alpha, a view of the alpha channel of
// pixels kept anyway (text, composed bitmaps), or nothing at all for a picture with no
// transparency, so making a glow never has to read a picture back from the GPU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/Bitmap.h"

namespace pb::engine {

class AlphaPlane {
 public:
  // A copy of the bitmap's alpha; an opaque bitmap keeps no bytes at all.
  static std::shared_ptr<const AlphaPlane> copyOf(const Bitmap& bitmap);
  // The alpha channel of pixels someone else keeps, without a copy; the plane holds them alive.
  static std::shared_ptr<const AlphaPlane> viewOf(std::shared_ptr<const Bitmap> bitmap);
  // Bytes laid out row by row, one a pixel.
  static std::shared_ptr<const AlphaPlane> fromBytes(int width, int height, std::shared_ptr<const void> owner,
                                                     const std::uint8_t* bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  // Alpha at a pixel (0 outside).
  std::uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (!bytes_) return 255;
    return bytes_[(static_cast<std::size_t>(y) * width_ + x) * step_];
  }
  // Bytes held for this plane alone (0 for a view or an opaque picture).
  std::size_t ownBytes() const { return ownBytes_; }

 private:
  int width_ = 0, height_ = 0;
  int step_ = 1;                         // bytes from one pixel's alpha to the next
  const std::uint8_t* bytes_ = nullptr;  // null: opaque
  std::shared_ptr<const void> owner_;
  std::size_t ownBytes_ = 0;
};

}  // namespace pb::engine
