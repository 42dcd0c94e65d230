// SDL-backed desktop text entry.
#include "runtime/platform/SdlTextEntry.h"

#include <cmath>

namespace pb::runtime {

// Feeds SDL text and key events into the edit model while the field is shown. Showing it sets the
// text, rectangle and callback and starts SDL text input; hiding stops that input, and the
// destructor hides too so that it does not outlive the field. A true result from the event handler
// means the event was consumed, which does not imply an edit: cursor moves and composition updates
// are consumed without calling back.
SdlTextEntry::~SdlTextEntry() {
  hide();
}

void SdlTextEntry::show(const std::string& text, const engine::Rect& rect, ChangeFn onChange) {
  model_.setText(text);
  rect_ = rect;
  onChange_ = std::move(onChange);
  // SDL takes whole pixels, so values are rounded to the nearest: 10.6 becomes 11.
  SDL_Rect r{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
             static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
  shown_ = true;
}

void SdlTextEntry::hide() {
  // SDL text input is global state, so hiding a field that is not shown must not stop it.
  if (!shown_) return;
  shown_ = false;
  onChange_ = nullptr;
  model_.setComposition("");
  SDL_StopTextInput();
}

bool SdlTextEntry::handleEvent(const SDL_Event& event) {
  if (!shown_) return false;
  switch (event.type) {
    case SDL_TEXTINPUT:
      model_.insert(event.text.text);
      changed();
      return true;
    case SDL_TEXTEDITING:
      model_.setComposition(event.edit.text);
      return true;
    case SDL_KEYDOWN:
      return handleKey(event.key);
    default:
      return false;
  }
}

bool SdlTextEntry::handleKey(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
      if (model_.backspace()) changed();
      return true;
    case SDLK_DELETE:
      if (model_.deleteForward()) changed();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Enter produces no SDL_TEXTINPUT event, so the line break is inserted here.
      model_.insert("\n");
      changed();
      return true;
    case SDLK_LEFT:
      model_.moveLeft();
      return true;
    case SDLK_RIGHT:
      model_.moveRight();
      return true;
    case SDLK_HOME:
      model_.moveLineStart();
      return true;
    case SDLK_END:
      model_.moveLineEnd();
      return true;
    case SDLK_UP:
    case SDLK_DOWN:
      return true;  // no vertical moves, but the focus must not wander off the field
    case SDLK_v:
      if (!(key.keysym.mod & KMOD_CTRL)) return true;  // arrives as text input as well
      // SDL hands over ownership of the clipboard string, so it is freed once inserted.
      if (char* clip = SDL_GetClipboardText()) {
        model_.insert(clip);
        SDL_free(clip);
        changed();
      }
      return true;
    default:
      // Printable keys come again as SDL_TEXTINPUT; swallow them so they do not navigate.
      return key.keysym.sym >= SDLK_SPACE && key.keysym.sym < 127;
  }
}

void SdlTextEntry::changed() {
  if (onChange_) onChange_(model_.text());
}

}  // namespace pb::runtime
