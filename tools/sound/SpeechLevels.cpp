// A shorter silence than a pause (a stop before its burst, the joint of two words) belongs to
// speaking; a longer one is a pause between phrases, which the pace leaves out, so a line of
// dialogue is not read faster to pay for the pauses its punctuation asks for.
#include "SpeechLevels.h"

#include <algorithm>
#include <cstdlib>

namespace pb::sound::levels {

namespace {
constexpr int kQuietest = 200;  // library samples (of 32768) that always count as silence
}

int threshold(const std::vector<short>& s) {
  int peak = 0;
  for (short v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return std::max(kQuietest, peak / 100);
}

bool audible(const std::vector<short>& s, int loud, size_t from, size_t to, size_t& first, size_t& last) {
  to = std::min(to, s.size());
  auto heard = [&](short v) { return std::abs(static_cast<int>(v)) > loud; };
  size_t a = from;
  while (a < to && !heard(s[a])) ++a;
  if (a >= to) return false;
  size_t b = to;
  while (b > a && !heard(s[b - 1])) --b;
  first = a;
  last = b;
  return true;
}

size_t pauseSamples(const std::vector<short>& s, int loud, size_t from, size_t to, int rate) {
  const size_t frame = static_cast<size_t>(rate / 100);
  const size_t shortest = static_cast<size_t>(rate * 0.15);
  size_t quiet = 0, total = 0;
  for (size_t at = from; frame > 0 && at + frame <= std::min(to, s.size()); at += frame) {
    bool heard = false;
    for (size_t i = at; i < at + frame && !heard; ++i) heard = std::abs(static_cast<int>(s[i])) > loud;
    if (!heard) {
      quiet += frame;
      continue;
    }
    if (quiet >= shortest) total += quiet;
    quiet = 0;
  }
  return total;
}

double paceOf(size_t words, size_t samples, int rate) {
  return samples > 0 ? static_cast<double>(words) * 60.0 * rate / static_cast<double>(samples) : 0.0;
}

double speechPace(const std::vector<short>& s, size_t words, size_t first, size_t last, int rate) {
  const int loud = threshold(s);
  return paceOf(words, last - first - pauseSamples(s, loud, first, last, rate), rate);
}

}  // namespace pb::sound::levels
