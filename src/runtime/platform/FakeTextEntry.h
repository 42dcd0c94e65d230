// A text entry for tests: the test types into it and reads what the caller asked for.
#pragma once

#include "runtime/platform/TextEditModel.h"
#include "runtime/platform/TextEntry.h"

namespace pb::runtime {

class FakeTextEntry : public TextEntry {
 public:
  void show(const std::string& text, const engine::Rect& rect, ChangeFn onChange) override;
  void hide() override;
  bool isShown() const override { return shown_; }
  std::string text() const override { return model_.text(); }
  void setStyle(const TextEntryStyle& style) override { style_ = style; }
  const TextEntryStyle& style() const override { return style_; }
  void setAlign(TextAlign align) override { style_.align = align; }
  engine::Rect rect() const override { return shown_ ? rect_ : engine::Rect{}; }

  // Types text at the cursor as a user would (ignored while hidden); fires the change callback.
  void type(const std::string& text);
  // Times show() was called.
  int showCount() const { return showCount_; }

 private:
  TextEditModel model_;
  TextEntryStyle style_;
  engine::Rect rect_;
  ChangeFn onChange_;
  bool shown_ = false;
  int showCount_ = 0;
};

}  // namespace pb::runtime
