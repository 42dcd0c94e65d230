// A picture in main memory: RGBA bytes, 8 bits a channel, rows top to bottom without padding.
// Straight (not premultiplied) alpha unless `premultiplied` says the colours were already
// multiplied by it, as decoding workers do so that the main thread uploads the bytes as they
// are. Decoders produce it; textures are made from it.
#pragma once

#include <cstdint>
#include <vector>

namespace pb::engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  // True when the colours are multiplied by alpha already (an opaque picture is both at once).
  bool premultiplied = false;

  bool isEmpty() const { return width <= 0 || height <= 0; }
  std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const std::uint8_t* pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

}  // namespace pb::engine
