// Finds when each word is said in a recording (or a synthesised rendering) of a text, from
// another rendering of the same text whose word times are known: the two are matched frame by
// frame on their spectra (dynamic time warping), with the pauses of one held to the pauses of
// the other, and every known time is carried along the match.
#pragma once

#include <string>
#include <vector>

namespace pb::runtime::speech {

struct WordTime {
  double start = 0, end = 0;  // seconds from the first sample
};

struct Recording {
  const std::vector<float>& samples;  // mono
  int rate;                           // Hz
};

class WordAligner {
 public:
  // The times of the reference's words in the target, one per reference word and in the same
  // order: each starts no earlier than the one before ends, lies inside the target and begins
  // and ends on sound. Empty with error set when either side has no sound or the reference words
  // are out of order or outside it.
  static std::vector<WordTime> align(const Recording& reference, const std::vector<WordTime>& referenceWords,
                                     const Recording& target, std::string& error);
};

}  // namespace pb::runtime::speech
