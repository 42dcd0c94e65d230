// When each word of a narration line is spoken: read from the file the content generator writes
// beside each line's sound, a JSON array of [startMs, endMs, firstCodePoint, codePointCount]
// with the ranges indexing the line's subtitle text. A file that does not fit its line is
// refused as a whole, so a subtitle is never lit in the wrong place.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pb {

struct SpokenWord {
  int startMs = 0, endMs = 0;  // on the line's sound
  int first = 0, count = 0;    // code points of the subtitle text
};

class WordTimings {
 public:
  // Files larger than this are refused unread; a long line has a few hundred bytes.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  // A pause between two words shorter than this keeps the earlier word lit, so the highlight
  // does not flicker between words run together.
  static constexpr int kHoldMs = 250;

  // Parses the file's text for a subtitle of `codePoints` code points; empty with the reason in
  // `error` when it is not valid JSON of the shape above, not in order, overlapping, or outside
  // the text.
  static std::optional<WordTimings> parse(const std::string& json, int codePoints, std::string& error);
  // Reads and parses a file; a missing, unreadable or oversized file is an error too.
  static std::optional<WordTimings> load(const std::string& path, int codePoints, std::string& error);

  const std::vector<SpokenWord>& words() const { return words_; }
  // The word being spoken at `ms` on the line's sound, or -1 before the first, after the last
  // and in pauses longer than kHoldMs.
  int wordAt(double ms) const;
  // The word whose code points include `codePoint`, or -1.
  int wordWithCodePoint(int codePoint) const;

 private:
  std::vector<SpokenWord> words_;
};

}  // namespace pb
