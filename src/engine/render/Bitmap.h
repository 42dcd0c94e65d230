// A picture in main memory: RGBA bytes, 8 bits a channel, straight (not premultiplied) alpha,
// rows top to bottom without padding. Decoders produce it; textures are made from it.
#pragma once

#include <cstdint>
#include <vector>

namespace pb::engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool isEmpty() const { return width <= 0 || height <= 0; }
  std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const std::uint8_t* pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

}  // namespace pb::engine
