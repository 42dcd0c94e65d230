// The editing state of a desktop text field: UTF-8 text, a cursor between code points and the
// input method's composition, changed by typed text and editing keys.
#pragma once

#include <cstddef>
#include <string>

namespace pb::runtime {

class TextEditModel {
 public:
  // Replaces the text; the cursor goes to its end and any composition is dropped.
  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  // Cursor as a byte offset into text(), always on a code-point boundary.
  std::size_t cursor() const { return cursor_; }
  // Text the input method is still composing (drawn at the cursor, not yet part of the text).
  const std::string& composition() const { return composition_; }
  void setComposition(const std::string& text) { composition_ = text; }

  // Inserts UTF-8 text at the cursor (invalid bytes are dropped); the composition ends.
  void insert(const std::string& text);
  // Deletes the code point before / after the cursor; false when there is none.
  bool backspace();
  bool deleteForward();
  void moveLeft();
  void moveRight();
  // To the start / end of the cursor's line.
  void moveLineStart();
  void moveLineEnd();

 private:
  std::size_t previousBoundary(std::size_t at) const;
  std::size_t nextBoundary(std::size_t at) const;

  std::string text_;
  std::size_t cursor_ = 0;
  std::string composition_;
};

}  // namespace pb::runtime
