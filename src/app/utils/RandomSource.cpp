// Draws of the application's random source.
#include "app/utils/RandomSource.h"

#include <cmath>

namespace pb {

RandomSource::RandomSource(std::optional<std::uint64_t> seed)
    : engine_(seed ? *seed : std::random_device{}()) {}

double RandomSource::random() {
  // The top 53 bits give every double in [0, 1) on a uniform grid, the same on every platform.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double RandomSource::randRange(double low, double high) {
  return std::floor(random() * (1 + high - low)) + low;
}

}  // namespace pb
