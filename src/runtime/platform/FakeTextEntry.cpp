// Test double of the text entry.
#include "runtime/platform/FakeTextEntry.h"

namespace pb::runtime {

// Keeps the text in the edit model and passes the whole text to the callback after typing; the
// callback is held from show until hide.
void FakeTextEntry::show(const std::string& text, const engine::Rect& rect, ChangeFn onChange) {
  model_.setText(text);
  rect_ = rect;
  onChange_ = std::move(onChange);
  shown_ = true;
  ++showCount_;
}

void FakeTextEntry::hide() {
  shown_ = false;
  onChange_ = nullptr;
}

void FakeTextEntry::type(const std::string& text) {
  if (!shown_) return;
  model_.insert(text);
  if (onChange_) onChange_(model_.text());
}

}  // namespace pb::runtime
