// Grows the ink of an 8-bit coverage by a radius with a round, anti-aliased edge, so a halo can
// be opaque for a given width round thin strokes and thick ones alike.
#pragma once

#include <cstdint>
#include <vector>

namespace pb::engine {

class Dilation {
 public:
  // Every pixel within `radius` pixels of ink (coverage of at least half) becomes ink, with a
  // one-pixel soft edge; radius 0 or less leaves the values unchanged. The picture does not
  // grow: keep a margin of at least the radius round the ink.
  static void grow(std::vector<std::uint8_t>& values, int width, int height, float radius);
};

}  // namespace pb::engine
