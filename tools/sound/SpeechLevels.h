// How the narrator measures a synthesised line: what counts as sound, where the speech begins
// and ends, and its pace over the speech alone, whichever synthesiser made it.
#pragma once

#include <cstddef>
#include <vector>

namespace pb::sound::levels {

// The level above which a sample is heard: 1 % of the utterance's peak (-40 dB), as a listener's
// meter would have it, and never below the library's noise floor.
int threshold(const std::vector<short>& s);

// First and one past the last audible sample of [from, to); false when all of it is quiet.
bool audible(const std::vector<short>& s, int loud, size_t from, size_t to, size_t& first, size_t& last);

// Samples of [from, to) that lie in pauses: runs of at least 150 ms in which no 10 ms frame is
// heard.
size_t pauseSamples(const std::vector<short>& s, int loud, size_t from, size_t to, int rate);

// Words a minute over samples at rate.
double paceOf(size_t words, size_t samples, int rate);

// The pace of speech [first, last) of s: its pauses left out.
double speechPace(const std::vector<short>& s, size_t words, size_t first, size_t last, int rate);

}  // namespace pb::sound::levels
