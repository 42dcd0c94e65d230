// Desktop text-field editing.
#include "runtime/platform/TextEditModel.h"

namespace pb::runtime {
namespace {

// Keeps a text and a byte cursor that stays on a code-point boundary through edits and moves. Text
// enters through setText and insert, which filter it with validUtf8. The boundary helpers can
// therefore step by skipping continuation bytes, and deletion and the left and right moves are
// built on them.
bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t sequenceLength(const std::string& text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes; a stray
  // continuation byte such as 0x80 matches no case and gives 0.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  return n;
}

std::string validUtf8(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequenceLength(text, i);
    if (n == 0) {
      // Only one byte is skipped, so a valid character right after a broken lead byte is kept.
      ++i;
      continue;
    }
    out.append(text, i, n);
    i += n;
  }
  return out;
}

}  // namespace

void TextEditModel::setText(const std::string& text) {
  text_ = validUtf8(text);
  cursor_ = text_.size();
  composition_.clear();
}

void TextEditModel::insert(const std::string& text) {
  std::string clean = validUtf8(text);
  text_.insert(cursor_, clean);
  cursor_ += clean.size();
  composition_.clear();
}

std::size_t TextEditModel::previousBoundary(std::size_t at) const {
  if (at == 0) return 0;
  --at;
  while (at > 0 && isContinuation(static_cast<unsigned char>(text_[at]))) --at;
  return at;
}

std::size_t TextEditModel::nextBoundary(std::size_t at) const {
  if (at >= text_.size()) return text_.size();
  ++at;
  while (at < text_.size() && isContinuation(static_cast<unsigned char>(text_[at]))) ++at;
  return at;
}

bool TextEditModel::backspace() {
  if (cursor_ == 0) return false;
  std::size_t from = previousBoundary(cursor_);
  text_.erase(from, cursor_ - from);
  cursor_ = from;
  return true;
}

bool TextEditModel::deleteForward() {
  if (cursor_ >= text_.size()) return false;
  text_.erase(cursor_, nextBoundary(cursor_) - cursor_);
  return true;
}

void TextEditModel::moveLeft() {
  cursor_ = previousBoundary(cursor_);
}

void TextEditModel::moveRight() {
  cursor_ = nextBoundary(cursor_);
}

void TextEditModel::moveLineStart() {
  // The search starts before the cursor, so a newline at the cursor, which ends this line, is not
  // taken for its start.
  std::size_t nl = cursor_ == 0 ? std::string::npos : text_.rfind('\n', cursor_ - 1);
  cursor_ = nl == std::string::npos ? 0 : nl + 1;
}

void TextEditModel::moveLineEnd() {
  std::size_t nl = text_.find('\n', cursor_);
  cursor_ = nl == std::string::npos ? text_.size() : nl;
}

}  // namespace pb::runtime
