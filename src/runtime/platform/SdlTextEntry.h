// Desktop text entry: SDL text input (with the input method's candidate window placed over the
// field) feeding a TextEditModel. The application draws text(), cursor() and composition()
// itself. The event pump must offer every SDL event to handleEvent() first while a field is
// shown, so that typed keys (Backspace, Enter, arrows) edit the text instead of navigating.
#pragma once

#include <SDL.h>

#include "runtime/platform/TextEditModel.h"
#include "runtime/platform/TextEntry.h"

namespace pb::runtime {

class SdlTextEntry : public TextEntry {
 public:
  ~SdlTextEntry() override;

  void show(const std::string& text, const engine::Rect& rect, ChangeFn onChange) override;
  void hide() override;
  bool isShown() const override { return shown_; }
  std::string text() const override { return model_.text(); }
  void setStyle(const TextEntryStyle& style) override { style_ = style; }
  const TextEntryStyle& style() const override { return style_; }
  void setAlign(TextAlign align) override { style_.align = align; }
  engine::Rect rect() const override { return shown_ ? rect_ : engine::Rect{}; }

  // Takes text input and editing keys while shown; true when the event was used. Enter starts
  // a new line (the field is multi-line); Escape and other keys are left to the application.
  bool handleEvent(const SDL_Event& event);
  // The editing state, for drawing.
  const TextEditModel& model() const { return model_; }

 private:
  bool handleKey(const SDL_KeyboardEvent& key);
  void changed();

  TextEditModel model_;
  TextEntryStyle style_;
  engine::Rect rect_;
  ChangeFn onChange_;
  bool shown_ = false;
};

}  // namespace pb::runtime
