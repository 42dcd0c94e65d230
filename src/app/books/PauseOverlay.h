// The pause overlay of a story: the Home and Resume buttons over the dimmed story, the focus
// frame the keys move between them, and what each key does to a story. The black layer beneath,
// which dims the story and pauses it on a touch, is the story view's own curtain.
#pragma once

#include <memory>

#include "app/ui/Btn.h"

namespace pb::engine {
class DisplayObjectContainer;
class Image;
}  // namespace pb::engine

namespace pb {

class BtnOptions;
class Main;

class PauseOverlay {
 public:
  // What a key does to a story that may be paused.
  enum class KeyAction { None, PauseOnHome, PauseOnResume, Resume, Leave, FocusHome, FocusResume };
  // `code` is the key (13 enter, -1 back, 37 left, 39 right), `overBtnNr` the focus (0 none,
  // 1 Home, 2 Resume), `shown` whether the overlay is up.
  static KeyAction keyAction(int code, int overBtnNr, bool shown);

  // The buttons are put on `view`, and the frame's box is taken in its coordinates.
  PauseOverlay(Main& main, engine::DisplayObjectContainer& view);
  PauseOverlay(const PauseOverlay&) = delete;
  PauseOverlay& operator=(const PauseOverlay&) = delete;

  // Makes the two buttons, in the current language, and the focus frame.
  void make(Btn::EventFn onHome, Btn::EventFn onResume);
  // Relabels both buttons in the current language.
  void setPauseTexts();
  bool isShown() const;
  // Puts both buttons on the view: the outer edge of Home's box at `homeX`, of Resume's at
  // `resumeX`, the middles of both at `y`.
  void show(float homeX, float resumeX, float y);
  // Takes both buttons and the focus off the view.
  void hide();
  // Moves the focus (0 none, 1 Home, 2 Resume) and frames the focused button's box, unless
  // `drawFrame` is false (a turned canvas shows no frame).
  void setOverBtn(int nr, bool drawFrame);
  int overBtnNr() const { return _overBtnNr; }

  std::shared_ptr<Btn> btnHome, btnResume;
  std::shared_ptr<engine::Image> iBtnOver;  // the focus frame

 private:
  void pinPauseButtons();

  Main& m;
  engine::DisplayObjectContainer& view_;
  std::shared_ptr<BtnOptions> boBtn;  // the one option record both buttons are built from
  int _overBtnNr = 0;
};

}  // namespace pb
