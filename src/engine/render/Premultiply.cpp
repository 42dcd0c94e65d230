// Premultiplication of straight-alpha pixels.
#include "engine/render/Premultiply.h"

namespace pb::engine {

// Alpha bytes are only read, never changed. At alpha 128 a channel of 200 becomes (200 * 128 +
// 127) / 255 = 100, and at alpha 0 every colour channel becomes 0.
void premultiplyInPlace(Bitmap& bitmap) {
  if (bitmap.premultiplied) return;
  std::uint8_t* p = bitmap.rgba.data();
  for (std::size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4) {
    unsigned a = p[i + 3];
    if (a == 255) continue;
    p[i] = premultiplyChannel(p[i], a);
    p[i + 1] = premultiplyChannel(p[i + 1], a);
    p[i + 2] = premultiplyChannel(p[i + 2], a);
  }
  bitmap.premultiplied = true;
}

std::vector<std::uint8_t> premultipliedCopy(std::span<const std::uint8_t> rgba) {
  std::vector<std::uint8_t> out(rgba.begin(), rgba.end());
  // The bound leaves an incomplete last pixel as it was copied, and empty input gives an empty
  // result.
  for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
    unsigned a = out[i + 3];
    if (a == 255) continue;
    out[i] = premultiplyChannel(out[i], a);
    out[i + 1] = premultiplyChannel(out[i + 1], a);
    out[i + 2] = premultiplyChannel(out[i + 2], a);
  }
  return out;
}

}  // namespace pb::engine
