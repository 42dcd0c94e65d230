// Seeded randomness for the pictures: the same seed draws the same picture on every machine and
// every build, which keeps the generated files stable and skippable.
#pragma once

#include <cstdint>
#include <string_view>

namespace pb::art {

// splitmix64; independent of the standard library's distributions, whose output differs between
// implementations.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  // Seeded by a stable hash (FNV-1a) of a name, e.g. the picture's file name.
  explicit Rng(std::string_view name);
  uint64_t nextU64();
  // Uniform in [0, 1).
  double next();
  // Uniform in [a, b).
  double range(double a, double b) { return a + (b - a) * next(); }
  // Uniform integer in [a, b], both included.
  int irange(int a, int b);
  // True with probability p.
  bool chance(double p) { return next() < p; }

 private:
  uint64_t s_;
};

// FNV-1a 64 of a text: stable seeds and content hashes.
uint64_t hashOf(std::string_view text, uint64_t seed = 1469598103934665603ull);

}  // namespace pb::art
