// The pause overlay: its buttons, their labels and pins, the focus frame and the key table.
#include "app/books/PauseOverlay.h"

#include "app/Main.h"
#include "app/ui/BtnOptions.h"
#include "engine/display/Image.h"

namespace pb {

PauseOverlay::KeyAction PauseOverlay::keyAction(int code, int overBtnNr, bool shown) {
  if (code == 13 && overBtnNr == 0 && !shown) return KeyAction::PauseOnResume;
  if (code == -1 && overBtnNr == 0 && !shown) return KeyAction::PauseOnHome;
  if (code == -1 && shown) return KeyAction::Resume;
  if (code == 13 && overBtnNr == 1) return KeyAction::Leave;
  if (code == 13 && overBtnNr == 2) return KeyAction::Resume;
  if (code == 37 && shown) return KeyAction::FocusHome;
  if (code == 39 && shown) return KeyAction::FocusResume;
  return KeyAction::None;
}

PauseOverlay::PauseOverlay(Main& main, engine::DisplayObjectContainer& view) : m(main), view_(view) {}

void PauseOverlay::make(Btn::EventFn onHome, Btn::EventFn onResume) {
  boBtn = std::make_shared<BtnOptions>(0, 500, 500, 0, 0, 0.9, 1);
  boBtn->setIconTop(-200);
  boBtn->setTSize(64);
  boBtn->setTWidth(boBtn->qWidth());
  boBtn->setTHeight(200);
  boBtn->setTLeading(0);
  btnHome = std::make_shared<Btn>(&m, std::vector<std::string>{"btnHome", m.tpText("btnHome")},
                                  std::move(onHome), boBtn);
  btnResume = std::make_shared<Btn>(&m, std::vector<std::string>{"btnResume", m.tpText("btnResume")},
                                    std::move(onResume), boBtn);
  pinPauseButtons();

  iBtnOver = std::make_shared<engine::Image>(m.tx("squareOver"));
  iBtnOver->setTouchable(false);
}

void PauseOverlay::setPauseTexts() {
  if (!boBtn) return;
  // Both buttons rebuild their text from the one shared record: set its leading right before each.
  std::string home = m.tpText("btnHome");
  boBtn->setTLeading(home.find('\n') != std::string::npos ? -0.6 : 0);
  btnHome->setText(home);
  std::string resume = m.tpText("btnResume");
  boBtn->setTLeading(resume.find('\n') != std::string::npos ? -0.6 : 0);
  btnResume->setText(resume);
  pinPauseButtons();
}

void PauseOverlay::pinPauseButtons() {
  // The touch box is centred on the button's content (icon over label), which is shorter than
  // the box: the pivots are taken on the box itself, so its outer edge and its middle stand
  // where the overlay places them, whatever the label's rows.
  auto pin = [](Btn& b, bool leftEdge) {
    if (!b.touchArea()) return;
    engine::Rect box = b.touchArea()->getBounds(&b);
    b.setPivotX(leftEdge ? box.left() : box.right());
    b.setPivotY(box.y + box.height / 2);
  };
  pin(*btnHome, true);
  pin(*btnResume, false);
}

bool PauseOverlay::isShown() const {
  return btnHome && btnHome->parent() == &view_;
}

void PauseOverlay::show(float homeX, float resumeX, float y) {
  btnHome->setPosition(homeX, y);
  btnResume->setPosition(resumeX, y);
  view_.addChild(btnHome);
  view_.addChild(btnResume);
}

void PauseOverlay::hide() {
  if (btnHome) btnHome->removeFromParent();
  if (btnResume) btnResume->removeFromParent();
  setOverBtn(0, false);
}

void PauseOverlay::setOverBtn(int nr, bool drawFrame) {
  _overBtnNr = nr;
  if (nr == 0) {
    if (iBtnOver) iBtnOver->removeFromParent();
    return;
  }
  if (!drawFrame || !iBtnOver) return;
  const auto& target = nr == 1 ? btnHome : btnResume;
  view_.addChild(iBtnOver);
  // The frame covers the button's box where it is drawn, whatever the button's pivot and the
  // offset of its box within it.
  engine::Rect box = target->touchArea() ? target->touchArea()->getBounds(&view_) : target->getBounds(&view_);
  iBtnOver->setScale(1);
  engine::Rect own = iBtnOver->getBounds(iBtnOver.get());
  iBtnOver->setPivotX(own.x);
  iBtnOver->setPivotY(own.y);
  if (own.width > 0 && own.height > 0) {
    iBtnOver->setScaleX(box.width / own.width);
    iBtnOver->setScaleY(box.height / own.height);
  }
  iBtnOver->setPosition(box.x, box.y);
}

}  // namespace pb
