// Blurs an 8-bit channel with repeated box passes, which approach a Gaussian at a cost
// independent of the radius. Pixels outside the picture count as zero (transparent).
#pragma once

#include <cstdint>
#include <vector>

namespace pb::engine {

class BoxBlur {
 public:
  // Blurs `values` (width x height, row-major) in place with `passes` box passes of half-width
  // `radius` pixels along each axis; radius 0 leaves it unchanged.
  static void blur(std::vector<std::uint8_t>& values, int width, int height, int radius, int passes = 3);

 private:
  static void pass(const std::uint8_t* src, std::uint8_t* dst, int count, int stride, int radius);
};

}  // namespace pb::engine
