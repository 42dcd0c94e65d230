// Book 5's eight scenes and the two parts that follow their leaders (`f3e1`, `f11_1`).
#include "app/MK.h"
#include "app/Main.h"
#include "app/views/ViewBook5.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {

namespace props = engine::props;
using engine::Ease;

void ViewBook5::sway(const engine::TweenProperty& property, const std::shared_ptr<engine::Image>& image,
                     double to, double leg) {
  m.juggler().tween(image, leg, {{property, to}}, Ease::EaseInOut)->setRepeatCount(0).setReverse(true);
}

void ViewBook5::scene1() {
  auto& j = m.juggler();
  addBg("1_bg", "cc", 1.1, 1, 10);
  h1 = add(*this, "1_h1", "cb", 0.7, centerX(), endY() - 40, 1);
  j.tween(h1, 8, {{props::scale(h1), 1}});
  // The new pose fades in over the old, which goes only once it is covered.
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(8);
  h2 = add(*this, "1_h2", "cb", 1, centerX(), endY() - 40, 0);
  j.tween(h2, 1, {{props::alpha(h2), 1}, {props::scale(h2), 0.9}})->setDelay(7);
  o1 = add(*this, "1_o1", "lb", 0, 1180, 620);
  // The butterfly pops up while Rudy sees it.
  j.tween(o1, 2, {{props::scale(o1), 1}}, Ease::EaseOutBack)->setDelay(3);
}

void ViewBook5::scene2() {
  auto& j = m.juggler();
  addBg("2_bg", "rb", 1.4, 1, 13);
  // A second picture of the same place lies over the background and uncovers it.
  o1 = add(*bg, "2_bg2", "lt", 1, 0, 0, 1);
  j.tween(o1, 2, {{props::alpha(o1), 0}})->setDelay(5);
  // Rudy walks up the path from the right, in the part of the canvas every screen shows.
  h1 = add(*this, "1_h1", "rb", 0.7, endX() - 520, endY() - 40, 1);
  j.tween(h1, 12, {{props::x(h1), endX() - 900}, {props::y(h1), endY() - 100}, {props::scale(h1), 1}});
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(6);
  h2 = add(*this, "2_h1", "rb", 0.7, endX() - 520, endY() - 40, 0);
  j.tween(h2, 13, {{props::x(h2), endX() - 900}, {props::y(h2), endY() - 100}, {props::scale(h2), 1}});
  j.tween(h2, 1, {{props::alpha(h2), 1}})->setDelay(5);
}

void ViewBook5::scene3() {
  auto& j = m.juggler();
  addBg("3_bg", "lc", 1.3, 1, 16);
  h1 = add(*bg, "3_h1", "cb", 0.8, centerX() - 300, endY() - 128, 1);
  // Rudy trots to the place where he will freeze; the frozen pose fades in over him there.
  j.tween(h1, 6, {{props::x(h1), centerX() + 150}, {props::scale(h1), 1}});
  sway(props::y(h1), h1, endY() - 136, 0.4);
  // Max bursts out while "woof, woof" is read, and Rudy freezes at once.
  j.tween(h1, 0.3, {{props::alpha(h1), 0}})->setDelay(7);

  h2 = add(*bg, "3_h2", "cb", 1, centerX() + 150, endY() - 128, 0);
  j.tween(h2, 1, {{props::alpha(h2), 1}, {props::scale(h2), 0.9}}, Ease::EaseOut)
      ->setDelay(6)
      .setOnUpdate([this] { f3e1(); });
  cue(2, "book5/dog", 1, 6);

  e1 = add(*bg, "3_e1", "lt", 1, 0, 0, 0);
  f3e1();
  o1 = add(*bg, "3_o1", "lt", 1, 804, 884, 1);
  h3 = add(*bg, "3_h3", "cb", 0.5, centerX() - 430, endY() - 120, 0);
  j.tween(h3, 2, {{props::alpha(h3), 1}, {props::scale(h3), 1}}, Ease::EaseOut)->setDelay(5.5);
}

void ViewBook5::f3e1() {
  if (!e1 || !h2) return;
  double s = h2->scaleX();
  e1->setX(static_cast<float>(h2->x() - 85 * s));
  e1->setY(static_cast<float>(h2->y() - 400 * s));
  e1->setScale(static_cast<float>(s));
  e1->setAlpha(h2->alpha());
}

void ViewBook5::scene4() {
  auto& j = m.juggler();
  addBg("4_bg", "lc", 1, 1.1, 10);
  o2 = add(*bg, "4_o2", "46,155", 0.5, 1326, 890, 1);
  o2->setRotation(static_cast<float>(MK::deg2rad(45)));
  j.tween(o2, 2, {{props::x(o2), 1306}, {props::scale(o2), 1}, {props::rotation(o2), 0}}, Ease::EaseOut)
      ->setDelay(5);
  o1 = add(*bg, "4_o1", "lt", 1, 1160, 795);
  // Both tails and the head sit on the dog the background paints: the tails at the root of his
  // tail, the head on his collar, the heart above his head.
  e1 = add(*bg, "4_e1", "lt", 1, 791, 842, 1);
  j.tween(e1, 1, {{props::alpha(e1), 0}})->setDelay(10);
  e2 = add(*bg, "4_e2", "185,185", 1, 901, 852, 0);
  e2->setRotation(static_cast<float>(MK::deg2rad(10)));
  j.tween(e2, 1, {{props::alpha(e2), 1}})->setDelay(10);
  sway(props::rotation(e2), e2, MK::deg2rad(-5), 1);
  e3 = add(*bg, "4_e3", "lt", 1, 862, 470);
  e4 = add(*bg, "4_e4", "lt", 1, 903, 390, 0);
  j.tween(e4, 1, {{props::alpha(e4), 1}})->setDelay(10);
}

// Rudy and Max (a 340 x 400 picture) and the bunny (200 x 200) are drawn half as large again
// as they were first staged, where the running friends and the lost bunny stood a tenth of the
// screen high while their lines were about them: each grows about the middle of its feet.
constexpr double kGrow = 1.5;
struct Placed {
  double x, y, scale;
};
constexpr Placed grown(double x, double y, double scale, double w, double h) {
  return {x + w / 2 * scale * (1 - kGrow), y + h * scale * (1 - kGrow), scale * kGrow};
}
// Where Rudy and Max start, and where they stop on hearing the sob: the place their run of 16 s
// towards (400, 500) at 0.7 of their size reaches after 6 s.
constexpr double kStopAfter = 6;
constexpr Placed kRunFrom = grown(968, 571, 1, 340, 400);
constexpr Placed kStop =
    grown(968 - 568 * kStopAfter / 16, 571 - 71 * kStopAfter / 16, 1 - 0.3 * kStopAfter / 16, 340, 400);
constexpr Placed kBunnyFrom = grown(1160, 640, 1.1, 200, 200), kBunnyTo = grown(1300, 640, 1, 200, 200);

void ViewBook5::scene5() {
  auto& j = m.juggler();
  addBg("5_bg", "rb", 1.1, 1, 14);
  // Rudy and Max run until they hear the sob; there they stop and turn back, surprised, and are sad
  // when they see the lost bunny. Each new pose fades in over the old, which goes once covered.
  h1 = add(*bg, "5_h1", "lt", kRunFrom.scale, kRunFrom.x, kRunFrom.y, 1);
  j.tween(h1, kStopAfter, {{props::x(h1), kStop.x}, {props::y(h1), kStop.y}, {props::scale(h1), kStop.scale}})
      ->setOnUpdate([this] { f11_1(); });
  h4 = add(*bg, "5_h4", "lt", kStop.scale, kStop.x, kStop.y, 0);
  j.tween(h4, 0.6, {{props::alpha(h4), 1}})->setDelay(kStopAfter);
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(kStopAfter + 0.6);
  e1 = add(*bg, "5_e1", "lt", kStop.scale, kStop.x, kStop.y, 0);
  j.tween(e1, 0.6, {{props::alpha(e1), 1}})->setDelay(10.6);
  j.tween(h4, 0.2, {{props::alpha(h4), 0}})->setDelay(11.2);
  o1 = add(*bg, "5_o1", "lt", 1, 0, 0, 1);
  j.tween(o1, 1, {{props::alpha(o1), 0}})->setDelay(5);
  f11_1();
  // The lost bunny sits near enough to be seen shaking while the sob is heard, to the right of
  // where the friends stop, so that neither is drawn over the other.
  h2 = add(*bg, "5_h2", "lt", kBunnyFrom.scale, kBunnyFrom.x, kBunnyFrom.y, 0);
  j.tween(h2, 1, {{props::alpha(h2), 1}})->setDelay(3);
  j.tween(h2, 16,
          {{props::x(h2), kBunnyTo.x}, {props::y(h2), kBunnyTo.y}, {props::scale(h2), kBunnyTo.scale}})
      ->setDelay(3);
  sway(props::y(h2), h2, kBunnyFrom.y - 3, 0.2);
  h3 = add(*bg, "5_h3", "lb", 1, centerX(), endY(), 1);
  j.tween(h3, 9, {{props::x(h3), centerX() + 300}, {props::scale(h3), 0.8}});
  j.tween(h3, 2, {{props::alpha(h3), 0}})->setDelay(7);
}

void ViewBook5::f11_1() {
  if (!o1 || !h1) return;
  double s = h1->scaleX();
  o1->setX(static_cast<float>(h1->x() + 23 * s));
  o1->setY(static_cast<float>(h1->y() + 94 * s));
  o1->setScale(static_cast<float>(s));
}

void ViewBook5::scene6() {
  auto& j = m.juggler();
  addBg("6_bg", "lb", 1.2, 1, 14);
  h2 = add(*bg, "5_h2", "lt", 1, 510, 749, 1);
  j.tween(h2, 3, {{props::x(h2), 840}});
  sway(props::y(h2), h2, 747, 0.1);
  o1 = add(*bg, "6_o1", "lt", 1, 498, 725);
  // Max sniffs out the way home in front of the burrow, the bunny hopping after his nose.
  h4 = add(*bg, "6_h2", "cb", 1, 1300, 1045);
  j.tween(h4, 3, {{props::x(h4), 1250}}, Ease::EaseOut);
  // Mummy Bunny comes out from behind the bush and hugs him, as big as Max beside her.
  h1 = add(*bg, "6_h1", "lt", 1.25, 720, 480, 0);
  h3 = add(*bg, "6_h3", "lt", 1, 1600, 59, 0);
  j.tween(h3, 1, {{props::alpha(h3), 1}})->setDelay(2);
  j.tween(h3, 3, {{props::x(h3), 1300}}, Ease::EaseOut)->setDelay(2);
}

// "And there was Mummy Bunny! She hugged her little one tight": she is there with her line, the
// little bunny in her arms where he stood alone.
void ViewBook5::meetMummy() {
  if (!h1) return;
  m.juggler().tween(h1, 0.8, {{props::alpha(h1), 1}})->setDelay(0.3).setOnStart([this] { f6h2(); });
}

void ViewBook5::f6h2() {
  if (!h2) return;
  auto& j = m.juggler();
  j.removeTweens(h2);
  j.tween(h2, 1, {{props::alpha(h2), 0}});
}

void ViewBook5::scene7() {
  addBg("7_bg", "lb", 1.2, 1, 15);
  // Max grows sleepy as the sun goes down: a patch of the background over his face.
  h1 = add(*bg, "7_h1", "lt", 1, 772, 648, 0);
  m.juggler().tween(h1, 1, {{props::alpha(h1), 1}})->setDelay(6.5);
  // Her paw's pivot on her far shoulder, where the arm joins her body.
  e1 = add(*bg, "7_e1", "214,240", 1, 1376, 792);
  sway(props::rotation(e1), e1, MK::deg2rad(-5), 1);
}

// "The friends waved goodbye as the sun went down": the evening light comes over the scene while
// the line is read, whatever the language's pace.
void ViewBook5::sunGoesDown() {
  o1 = add(*bg, "7_o1", "lt", 1, 0, 0, 0);
  m.juggler().tween(o1, 2.5, {{props::alpha(o1), 1}})->setDelay(0.3);
}

void ViewBook5::scene8() {
  addBg("8_bg", "cb", 1.2, 1, 15);
  e1 = add(*bg, "8_e1", "20,132", 1, 1665, 962);
  sway(props::rotation(e1), e1, MK::deg2rad(-10), 1);
  e2 = add(*bg, "8_e2", "lt", 1, 1644, 878);
  // Rudy runs home and, telling of his new friend, curls up and falls asleep: the sleeping pose
  // grows with the running one and takes its place at once, since a cross-fade of the two showed
  // a see-through fox while the line was read.
  auto& j = m.juggler();
  h1 = add(*bg, "8_h1", "lb", 0.7, centerX() - 640, endY() - 20);
  h2 = add(*bg, "8_h2", "lb", 0.7, centerX() - 640, endY() - 20, 0);
  for (const auto& rudy : {h1, h2}) j.tween(rudy, 17, {{props::scale(rudy), 1}});
  std::weak_ptr<engine::Image> running = h1, asleep = h2;
  j.tween(h2, 0.01, {{props::alpha(h2), 1}})->setDelay(13.5).setOnStart([running, asleep] {
    if (auto image = running.lock()) image->setAlpha(0);
    if (auto image = asleep.lock()) image->setAlpha(1);
  });
}

}  // namespace pb
