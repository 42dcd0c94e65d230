// The random source of one application: the decorations' wanderings, the parental gate's
// numbers, the shelf's highlights. Each application owns its own, so a seeded run repeats
// exactly whatever else draws numbers in the same process.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace pb {

class RandomSource {
 public:
  // From `seed` when given (`--seed`), else from the device's entropy.
  explicit RandomSource(std::optional<std::uint64_t> seed = std::nullopt);

  // A whole number from low to high, both included (for whole bounds with low <= high). The
  // result is a double so that `randRange(1, 7) / 10` stays a fraction. Descending bounds
  // give the numbers strictly between them, as the formula floor(r * (1 + high - low)) + low
  // does for r in [0, 1).
  double randRange(double low, double high);
  // The same draw as an int, for indexes.
  int randInt(int low, int high) { return static_cast<int>(randRange(low, high)); }
  // A number r with 0 <= r < 1.
  double random();
  // Restarts the sequence from `seed`.
  void seed(std::uint64_t seed) { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace pb
