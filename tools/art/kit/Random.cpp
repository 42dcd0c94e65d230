// splitmix64 randomness and FNV-1a hashing for stable seeds.
#include "Random.h"

namespace pb::art {

// Hashes text byte by byte and steps a 64-bit state through wrapping unsigned arithmetic, so equal
// seeds give equal sequences.
uint64_t hashOf(std::string_view text, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

Rng::Rng(std::string_view name) : s_(hashOf(name)) {}

uint64_t Rng::nextU64() {
  uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Rng::next() {
  // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
  return static_cast<double>(nextU64() >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::irange(int a, int b) {
  // This path leaves the sequence where it was.
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(b - a) + 1;
  return a + static_cast<int>(nextU64() % span);
}

}  // namespace pb::art
