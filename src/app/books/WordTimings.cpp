/*
 * Turns a line's timing file into checked word ranges, then answers which word is lit at a moment
 * or holds a given code point. Loading reads the file within a size limit and passes its text to
 * the parser, which gives up at the first bad entry and returns no partial list. The lookup by
 * time needs no sorting of its own, because parsing has already refused words that are out of
 * order or overlap.
 */
#include "app/books/WordTimings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/storage/BoundedFile.h"
#include "runtime/storage/BoundedJson.h"

namespace pb {

namespace {

// A whole number of at least zero that fits an int, as the generator writes them.
bool wholeNumber(const nlohmann::json& v, int& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // The cap keeps the cast within int and also lets two such values be added, 2e9 at most, without
  // overflowing a 32-bit int.
  if (!std::isfinite(d) || d < 0 || d > 1e9 || d != std::floor(d)) return false;
  out = static_cast<int>(d);
  return true;
}

std::string entryError(std::size_t i, const char* what) {
  return "word " + std::to_string(i) + ": " + what;
}

}  // namespace

std::optional<WordTimings> WordTimings::parse(const std::string& text, int codePoints, std::string& error) {
  std::string why;
  auto parsed = runtime::parseBoundedJson(text, {kMaxFileBytes, 2}, &why);
  if (!parsed || !parsed->is_array()) {
    error = parsed ? "not a JSON array" : "not a JSON array (" + why + ")";
    return std::nullopt;
  }
  const nlohmann::json& doc = *parsed;
  WordTimings t;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const auto& e = doc[i];
    SpokenWord w;
    if (!e.is_array() || e.size() != 4 || !wholeNumber(e[0], w.startMs) || !wholeNumber(e[1], w.endMs) ||
        !wholeNumber(e[2], w.first) || !wholeNumber(e[3], w.count)) {
      error = entryError(i, "not four whole numbers");
      return std::nullopt;
    }
    if (w.endMs <= w.startMs || w.count <= 0) {
      error = entryError(i, "empty");
      return std::nullopt;
    }
    // The end is exclusive: in a text of 10 code points, first 7 with count 3 passes and count 4
    // is refused.
    if (w.first + w.count > codePoints) {
      error = entryError(i, "outside the subtitle text");
      return std::nullopt;
    }
    if (!t.words_.empty()) {
      const SpokenWord& prev = t.words_.back();
      // Touching words are allowed: after one ending at 300 ms, the next may start at 300 but not
      // at 299.
      if (w.startMs < prev.endMs || w.first < prev.first + prev.count) {
        error = entryError(i, "out of order or overlapping the word before");
        return std::nullopt;
      }
    }
    t.words_.push_back(w);
  }
  if (t.words_.empty()) {
    error = "no words";
    return std::nullopt;
  }
  return t;
}

std::optional<WordTimings> WordTimings::load(const std::string& path, int codePoints, std::string& error) {
  // Through the bounded read: a FIFO standing where the file should be would otherwise hold the
  // main thread until something writes to it.
  std::string text;
  runtime::FileReadResult read = runtime::readBoundedFile(path, kMaxFileBytes, text);
  if (!read.ok()) {
    error = read.why;
    return std::nullopt;
  }
  auto t = parse(text, codePoints, error);
  if (!t) error = path + ": " + error;
  return t;
}

int WordTimings::wordAt(double ms) const {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const SpokenWord& w = words_[i];
    // The first word starting after `ms` settles the answer, as all later ones start later still.
    // With words at 100-300 and 700-900, 549 ms still gives word 0 and 550 gives -1.
    if (ms < w.startMs) {
      // Between words: the earlier one stays lit through a short pause.
      if (i > 0 && ms < words_[i - 1].endMs + kHoldMs) return static_cast<int>(i - 1);
      return -1;
    }
    if (ms < w.endMs) return static_cast<int>(i);
  }
  // The last word has no successor to end the loop, so its hold is applied here.
  if (!words_.empty() && ms < words_.back().endMs + kHoldMs) return static_cast<int>(words_.size() - 1);
  return -1;
}

int WordTimings::wordWithCodePoint(int codePoint) const {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const SpokenWord& w = words_[i];
    // A code point between two words, such as a space no range covers, matches none and gives -1.
    if (codePoint >= w.first && codePoint < w.first + w.count) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace pb
