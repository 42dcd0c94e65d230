// Book 1 staged in full.
#include "app/views/ViewBook1.h"

#include "app/MK.h"
#include "app/Main.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {

namespace props = engine::props;
using engine::Ease;

ViewBook1::ViewBook1(Main& main) : ViewBook(main, "book1") {
  titleColor = 0xFE43FC;
  for (const char* picture :
       {"1_bg.jpg", "2_bg.jpg", "2_h1.png", "2_e1.png", "3_bg.jpg", "3_o1.png", "4_bg.jpg", "4_h1.png",
        "5_bg.jpg", "5_e1.png", "5_h1.png", "5_h2.png", "5_r1.png", "5_h3.png", "5_h4.png", "5_o1.png",
        "6_bg.jpg", "6_h1.png", "6_h2.png", "6_h3.png", "6_r1.png", "7_bg.jpg"}) {
    img_array.push_back(std::string("content/book1/") + picture);
  }
  prepareSub();
}

void ViewBook1::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{1, "lt"}, {2, "t"},  {3, "t"},  {8, "t"},  {9, "t"},
                 {11, "t"}, {10, "r"}, {13, "t"}, {15, "r"}, {14, "lt"}};
  appendScript();
}

void ViewBook1::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Myszka", 5.6, 550);
    return;
  }
  static constexpr void (ViewBook1::*scenes[])() = {
      &ViewBook1::scene1, &ViewBook1::scene2, &ViewBook1::scene3, &ViewBook1::scene4,
      &ViewBook1::scene5, &ViewBook1::scene6, &ViewBook1::scene7};
  stageSceneAt(lineNumber, *this, scenes);
  changeMoods(lineNumber);
}

// Faces that change with what is read: they follow the lines, whatever the language's pace.
void ViewBook1::changeMoods(int lineNumber) {
  // "...and nobody was afraid": Hugo, frightened by the storm, calms down in the stone's glow
  // in the second half of the line, once he has slid out of the log.
  if (lineNumber == 11 && currentScene() == 5) fadeInOver(h2, r1, 5.5);
  // Hugo marvels at the rainbow, then shakes the raindrops off while his line is read.
  if (lineNumber == 13 && currentScene() == 6) fadeInOver(r1, h3, 0);
}

void ViewBook1::scene1() {
  addBg("1_bg", "rb", 1.5, 1, 14, 2);
}

void ViewBook1::scene2() {
  auto& j = m.juggler();
  addBg("2_bg", "cb", 1, 1.2, 12, 2);
  // On a 4:3 screen Mia walks in the middle, where it shows her.
  // Her feet stay near the path while she walks in: starting well below it, she was cut at the
  // knees for most of the line.
  h1 = add(*this, "2_h1", "cb", 1.2, centerX() - static_cast<int>(valueCanvas(380, 900)), endY() + 30, 0);
  j.tween(h1, 1, {{props::alpha(h1), 1}});
  j.tween(h1, 13, {{props::scale(h1), 1}, {props::x(h1), h1->x() + 100}, {props::y(h1), endY()}});
  e1 = add(*bg, "2_e1", "rb", 1, centerX() - 300, 0, 1);
  j.tween(e1, 13, {{props::x(e1), e1->x() + 600}, {props::y(e1), e1->y() + 600}});
}

void ViewBook1::scene3() {
  addBg("3_bg", "lb", 1.5, 1, 20, 2);
  o1 = add(*bg, "3_o1", "lt", 1, 790, 570, 0);
  blinkStone();
}

void ViewBook1::blinkStone() {
  if (!o1) return;
  double to = o1->alpha() < 0.5 ? m.random().randRange(6, 10) / 10 : m.random().randRange(0, 4) / 10;
  m.juggler().tween(o1, m.random().randRange(1, 7) / 10, {{props::alpha(o1), to}})->setOnComplete([this] {
    blinkStone();
  });
}

void ViewBook1::scene4() {
  auto& j = m.juggler();
  addBg("4_bg", "cc", 1.5, 1, 16, 4);
  // On wide screens she stands near the left edge, her ear and tail inside it, where she started
  // beyond it.
  h1 = add(*this, "4_h1", "lb", 1, static_cast<int>(valueCanvas(500, 120)), endY() + 100, 0);
  j.tween(h1, 1, {{props::alpha(h1), 1}});
  j.tween(h1, 12, {{props::scale(h1), 1}, {props::x(h1), h1->x() + 100}, {props::y(h1), endY()}})
      ->setDelay(1);
}

void ViewBook1::scene5() {
  auto& j = m.juggler();
  addBg("5_bg", "cc", 1.3, 1, 8, 2);

  // The friends peek out of the log and stay in its opening, in the stone's glow, until the
  // scene ends: line 11 is read the whole time they are there.
  h1 = add(*bg, "5_h1", "lt", 1, 704, 782, 0);
  auto h1Image = h1;
  j.tween(h1, 3, {{props::x(h1), 754}}, Ease::EaseOutBack)->setDelay(9).setOnStart([h1Image] {
    h1Image->setAlpha(1);
  });

  h2 = add(*bg, "5_h2", "lt", 1, 1130, 796, 0);
  auto h2Image = h2;
  j.tween(h2, 3, {{props::x(h2), 1050}}, Ease::EaseOutBack)->setDelay(10).setOnStart([h2Image] {
    h2Image->setAlpha(1);
  });
  // Calm Hugo, over the frightened one, slides with him until his face changes.
  r1 = add(*bg, "5_r1", "lt", 1, 1130, 796, 0);
  j.tween(r1, 3, {{props::x(r1), 1050}}, Ease::EaseOutBack)->setDelay(10);

  e1 = add(*bg, "5_e1", "lt", 1, 660, 728, 0);
  j.tween(e1, 1, {{props::alpha(e1), 1}})->setDelay(2);

  // Grandma Owl comes down from the upper left while her line is read.
  h3 = add(*bg, "5_h3", "cc", 1.2, centerX() - 420, 160, 1);
  j.tween(h3, 7, {{props::scale(h3), 1}, {props::x(h3), centerX() - 200}, {props::y(h3), centerY() + 270}},
          Ease::EaseOut)
      ->setDelay(1);
  // Landing, the flying owl settles on the place where she sits, and only then the sitting owl,
  // already still there and of the same size, fades in over her; her spread wings fade after, as
  // if folded. Two owls moving apart while both are half seen would show each other through.
  j.tween(h3, 2, {{props::x(h3), centerX() - 200}, {props::y(h3), centerY() + 260}}, Ease::EaseOut)
      ->setDelay(9);
  h4 = add(*bg, "5_h4", "cc", 1, centerX() - 200, centerY() + 260, 0);
  fadeInOver(h3, h4, 10.8, 0.4, 0.25);

  cue(2, "book1/storm", 0.7, 9.5);

  o1 = add(*this, "5_o1", "lt", 1, 0, 0, 0);
  j.delayedCall([this] { blinkStorm(); }, 10, key("blinkStorm"));
}

void ViewBook1::blinkStorm() {
  if (!o1) return;
  double to = o1->alpha() < 0.8 ? m.random().randRange(90, 100) / 100 : m.random().randRange(60, 70) / 100;
  m.juggler().tween(o1, m.random().randRange(4, 7) / 10, {{props::alpha(o1), to}})->setOnComplete([this] {
    blinkStorm();
  });
}

void ViewBook1::scene6() {
  addBg("6_bg", "cc", 1.3, 1, 8, 1);
  // Nearer the middle on narrow screens, which cut her at the right edge as she jumped.
  h1 = add(*bg, "6_h1", "lt", 1, static_cast<int>(valueCanvas(1480, 1720)), 654);
  jumpMouse();
  ftr_array.push_back("jumpMouse");
  h2 = add(*bg, "6_h2", "lt", 1, 990, 300);
  flyOwl();
  ftr_array.push_back("flyOwl");
  // Amazed by the rainbow first; the shaking Hugo, drawn over him, takes over with line 13.
  r1 = add(*bg, "6_r1", "lt", 1, 596, 596, 1);
  h3 = add(*bg, "6_h3", "lt", 1, 596, 596, 0);
  shakeJez();
  ftr_array.push_back("shakeJez");
}

void ViewBook1::jumpMouse() {
  if (!h1) return;
  auto& j = m.juggler();
  double y0 = h1->y();
  j.tween(h1, 0.5, {{props::y(h1), y0 - 50}}, Ease::EaseOut);
  j.tween(h1, 0.5, {{props::y(h1), y0}}, Ease::EaseIn)->setDelay(0.5);
  j.delayedCall([this] { jumpMouse(); }, 1.5, key("jumpMouse"));
}

void ViewBook1::flyOwl() {
  if (!h2) return;
  auto& j = m.juggler();
  double y0 = h2->y();
  j.tween(h2, 1, {{props::y(h2), y0 - 150}}, Ease::EaseInOut);
  j.tween(h2, 1, {{props::y(h2), y0}}, Ease::EaseInOut)->setDelay(1);
  j.delayedCall([this] { flyOwl(); }, 2, key("flyOwl"));
}

void ViewBook1::shakeJez() {
  if (!h3) return;
  auto& j = m.juggler();
  double x0 = h3->x(), y0 = h3->y();
  j.tween(
      h3, 0.1,
      {{props::x(h3), x0 + m.random().randRange(-3, 3)}, {props::y(h3), y0 + m.random().randRange(-3, 3)}},
      Ease::EaseInOut);
  j.tween(h3, 0.1, {{props::x(h3), x0}, {props::y(h3), y0}}, Ease::EaseInOut)->setDelay(0.1);
  j.delayedCall([this] { shakeJez(); }, 0.2, key("shakeJez"));
}

void ViewBook1::scene7() {
  addBg("7_bg", "lb", 1.5, 1, 14, 2);
}

}  // namespace pb
