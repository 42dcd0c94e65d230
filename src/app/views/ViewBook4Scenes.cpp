// Book 4's seven scenes: the swinging and swaying parts, the flower and the bee that travel
// together, the jumping child with the parts it carries, and the two followers of the last scene
// whose offsets are fields of the view.
#include <algorithm>
#include <utility>

#include "app/MK.h"
#include "app/Main.h"
#include "app/views/ViewBook4.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {

namespace props = engine::props;
using engine::Ease;

void ViewBook4::sway(const std::shared_ptr<engine::Image>& part, double fromDegrees, double toDegrees,
                     double leg) {
  part->setRotation(static_cast<float>(MK::deg2rad(fromDegrees)));
  m.juggler()
      .tween(part, leg, {{props::rotation(part), MK::deg2rad(toDegrees)}}, Ease::EaseInOut)
      ->setReverse(true)
      .setRepeatCount(0);
}

void ViewBook4::scene1() {
  auto& j = m.juggler();
  addBg("1_bg", "rc", 1, 1.3, 14);
  o1 = add(*bg, "1_o1", "lt", 0.5, 1063, 684, 0);
  j.tween(o1, 1, {{props::alpha(o1), 1}})->setDelay(5);
  j.tween(o1, 13, {{props::scale(o1), 1}, {props::x(o1), 1400}, {props::y(o1), 730}}, Ease::EaseOut)
      ->setDelay(5);
  e1 = add(*bg, "1_e1", "lt", 1, 1044, 684);
  h1 = add(*bg, "1_h1", "lt", 1, 1558, 436);
  h2 = add(*bg, "1_h2", "lt", 1, 1732, 460);
  // Surprised by the gust, over them, for line 3 (changeMoods).
  h3 = add(*bg, "1_h3", "lt", 1, 1558, 436, 0);
  h4 = add(*bg, "1_h4", "lt", 1, 1732, 460, 0);
  o2 = add(*bg, "1_o2", "45,209", 1, 1566, 528);
  sway(o2, 5, -5, 1.5);
}

// "Whoosh!": the wind lifts the kite as the scene's third line begins, however long the narrator
// takes over the first two.
void ViewBook4::liftKite() {
  m.juggler().tween(o2, 5, {{props::scale(o2), 0.7}, {props::y(o2), 150}}, Ease::EaseIn);
}

void ViewBook4::scene2() {
  auto& j = m.juggler();
  addBg("2_bg", "cb", 1.4, 1, 12);
  h1 = add(*this, "2_h1", "lb", 1, 1140, endY());
  e2 = add(*this, "2_e2", "lt", 1, 1350, 450);
  j.tween(e2, 1, {{props::x(e2), 1346}})->setReverse(true).setRepeatCount(0);
  j.tween(e2, 8, {{props::y(e2), 456}});
  e1 = add(*this, "2_e1", "lt", 1, 1342, 452);
  h2 = add(*this, "2_h2", "cb", 0.85, 800, endY());
  j.tween(h2, 10, {{props::scale(h2), 1}});
}

void ViewBook4::scene3() {
  auto& j = m.juggler();
  addBg("3_bg", "ct", 1.3, 1, 9);
  // The squirrel is the one in the hollow's patch below: a second one peeking above the hollow
  // was the same squirrel twice, its tail tip floating beside its head.
  e1 = add(*bg, "3_e1", "lt", 1, 1085, 233, 0);
  j.tween(e1, 1.5, {{props::alpha(e1), 1}})->setDelay(1);
  h2 = add(*this, "3_h2", "lb", 0.85, 1800, endY(), 0);
  j.tween(h2, 1, {{props::alpha(h2), 1}})->setDelay(4);
  j.tween(h2, 8, {{props::scale(h2), 1}, {props::x(h2), 1654}}, Ease::EaseOut)->setDelay(4);
}

void ViewBook4::scene4() {
  auto& j = m.juggler();
  addBg("4_bg", "cb", 1.1, 1, 10);
  o1 = add(*bg, "4_o1", "cb", 0.5, 1294, 1052, 1);
  j.tween(o1, 3, {{props::scale(o1), 1.5}});
  j.tween(o1, 1, {{props::alpha(o1), 0}})->setDelay(2);
  o2 = add(*bg, "4_o2", "cb", 0.4, 1282, 1052, 0);
  j.tween(o2, 1, {{props::alpha(o2), 1}})->setDelay(1);
  j.tween(o2, 5, {{props::scale(o2), 1}}, Ease::EaseOut)->setDelay(1);
  o3 = add(*bg, "4_o3", "lt", 1, 893, 127, 0);
  j.tween(o3, 2, {{props::alpha(o3), 1}})->setDelay(7);
  h1 = add(*bg, "4_h1", "lt", 1, 947, 437, 0);
  j.tween(h1, 1, {{props::alpha(h1), 1}})->setDelay(6);
}

// "Then the squirrel jumped onto the kite": from the branch in one hop, landing astride the kite's
// top where it rides in the next scene, as the line is read whatever the language's pace.
void ViewBook4::jumpOntoKite() {
  if (!h1 || !o2) return;
  auto& j = m.juggler();
  j.tween(h1, 0.3, {{props::alpha(h1), 1}});
  // The kite stands at full size by then; its top vertex is 600 pixels above its foot.
  const double landX = o2->x() - 100, landY = o2->y() - 520 - 160;
  j.tween(h1, 0.9, {{props::x(h1), landX}})->setDelay(0.6);
  j.tween(h1, 0.45, {{props::y(h1), std::min<double>(h1->y(), landY) - 90}}, Ease::EaseOut)
      ->setDelay(0.6)
      .setOnComplete([this, landY] {
        if (h1) m.juggler().tween(h1, 0.45, {{props::y(h1), landY}}, Ease::EaseIn);
      });
}

void ViewBook4::scene5() {
  auto& j = m.juggler();
  addBg("5_bg", "lb", 1.1, 1, 14);
  // The flower stands in the lawn, its stalk's foot on the ground.
  e2 = add(*bg, "5_e2", "10,112", 1, 789, 985);
  sway(e2, 5, -5, 1);
  o1 = add(*bg, "5_o1", "lt", 1, 0, 0, 0);
  j.tween(o1, 1, {{props::alpha(o1), 1}})->setDelay(3);
  o2 = add(*bg, "4_o2", "lb", 0.5, 720, 800, 0);
  h1 = add(*bg, "4_h1", "lb", 1, 0, 0, 0);
  e1 = add(*bg, "5_e1", "lt", 1, 722, 382, 0);
  j.tween(e1, 1, {{props::alpha(e1), 1}})->setDelay(3);

  // The move that carries the follower is scheduled last, so the follower sees the opacity,
  // scale and bobbing of the same frame. The bobbing carries it too, after the move has ended,
  // so the squirrel never lifts off the kite.
  // The kite comes in at once, with the squirrel sitting on its top, while the ride is read.
  f5h1();
  j.tween(o2, 1, {{props::alpha(o2), 1}})->setDelay(1);
  // Large enough that the squirrel riding it is a tenth of the canvas high.
  j.tween(o2, 2, {{props::scale(o2), 0.75}}, Ease::EaseOut)->setDelay(1);
  j.tween(o2, 1.5, {{props::y(o2), 790}}, Ease::EaseInOut)
      ->setDelay(1)
      .setReverse(true)
      .setRepeatCount(0)
      .setOnUpdate([this] { f5h1(); });
  j.tween(o2, 8, {{props::x(o2), 850}}, Ease::EaseInOut)->setDelay(1).setOnUpdate([this] { f5h1(); });
}

void ViewBook4::f5h1() {
  if (!o2 || !h1) return;
  double s = o2->scaleX();
  h1->setScale(static_cast<float>(s));
  h1->setAlpha(o2->alpha());
  // The squirrel's feet on the kite's top corner.
  h1->setPosition(static_cast<float>(o2->x() + 100 * s), static_cast<float>(o2->y() - 520 * s));
}

void ViewBook4::scene6() {
  addBg("6_bg", "cb", 1.1, 1, 14);
  e1 = add(*bg, "6_e1", "136,44", 1, 886, 781);
  sway(e1, 25, -15, 1.5);
  e2 = add(*bg, "6_e2", "11,115", 1, 968, 765);
  sway(e2, 20, -15, 1);
  h2 = add(*bg, "6_h2", "lt", 1, 1548, 580);
  e3 = add(*bg, "6_e3", "123,35", 1, 886, 781);
  sway(e3, 25, -25, 1.2);
  e4 = add(*bg, "6_e4", "4,18", 1, 886, 781);
  sway(e4, 25, -25, 1.1);
  f6align();
  f6jump();
  ftr_array.push_back("f6jump");
  r1 = add(*bg, "6_r1", "7,8", 1, 604, 792);
  sway(r1, 16, -16, 1.2);
  // The stalk grows out of the meadow, its foot on the ground.
  r2 = add(*bg, "6_r2", "0,166", 1, 1328, 905);
  sway(r2, 7, -7, 0.9);
}

void ViewBook4::f6align() {
  if (!h2) return;
  if (e3) e3->setPosition(h2->x() + 55, h2->y() + 225);
  if (e4) e4->setPosition(h2->x() + 137, h2->y() + 229);
}

void ViewBook4::f6jump() {
  if (!h2) return;
  auto& j = m.juggler();
  j.tween(h2, 0.5, {{props::y(h2), 560}}, Ease::EaseOut)->setOnUpdate([this] { f6align(); });
  j.tween(h2, 0.5, {{props::y(h2), 580}}, Ease::EaseIn)->setDelay(0.6).setOnUpdate([this] { f6align(); });
  j.delayedCall([this] { f6jump(); }, 3, key("f6jump"));
}

void ViewBook4::scene7() {
  auto& j = m.juggler();
  addBg("7_bg", "cb", 1.1, 1, 15);
  // The kite rises while line 10 tells of it, however long the narrator takes; it is lost in the
  // sky only when the next line begins (flyKiteOff).
  o2 = add(*bg, "4_o2", "cc", 0.5, 760, 770);
  j.tween(o2, 5, {{props::x(o2), 850}, {props::y(o2), 450}, {props::scale(o2), 0.4}}, Ease::EaseOut);
  o1 = add(*bg, "7_o1", "cc", 0, 945, 160);
  j.tween(o1, 4, {{props::y(o1), 120}}, Ease::EaseOut)->setDelay(4.8);
  j.tween(o1, 3, {{props::scale(o1), 1}}, Ease::EaseOutBounce)->setDelay(4.8);
  j.tween(o1, 2, {{props::scale(o1), 0.8}}, Ease::EaseOutBounce)
      ->setDelay(8)
      .setReverse(true)
      .setRepeatCount(0);
  // The children walk home on the hill: where they start and where they stop, and at every step
  // between (position and size move together), their feet are on its edge.
  h1 = add(*bg, "7_h1", "lt", 1, 1260, 420);
  h2 = add(*bg, "7_h2", "lt", 1, 1680, 420);
  // Sleepy over them for line 12 (changeMoods), walking with them.
  r1 = add(*bg, "7_h3", "lt", 1, 1260, 420, 0);
  r2 = add(*bg, "7_h4", "lt", 1, 1680, 420, 0);
  e1 = add(*bg, "7_e1", "lt", 1, 0, 0);
  e2 = add(*bg, "7_e2", "lt", 1, 0, 0);
  // The second character moves first in every frame, so the followers placed by the first
  // character's update see both at the same moment.
  j.tween(h2, 14, {{props::x(h2), 1640}, {props::y(h2), 554}, {props::scale(h2), 0.7}}, Ease::EaseOut);
  j.tween(h1, 14, {{props::x(h1), 1360}, {props::y(h1), 552}, {props::scale(h1), 0.7}}, Ease::EaseOut)
      ->setOnUpdate([this] { f7e1(); });
  e1y = 136;
  e2y = 161;
  f7e1();
  // A tween of the view itself: the clearing step leaves it to end on its own.
  auto view = std::static_pointer_cast<ViewBook4>(self());
  j.tween(view, 2, {{props::field(view, &ViewBook4::e1y), 120}, {props::field(view, &ViewBook4::e2y), 150}})
      ->setDelay(3);
}

void ViewBook4::flyKiteOff() {
  m.juggler().removeTweens(o2);
  m.juggler().tween(o2, 2, {{props::x(o2), 945}, {props::y(o2), 140}, {props::scale(o2), 0}}, Ease::EaseIn);
}

void ViewBook4::f7e1() {
  for (auto [walker, sleepy] : {std::pair{h1, r1}, std::pair{h2, r2}}) {
    if (!walker || !sleepy) continue;
    sleepy->setScale(walker->scaleX());
    sleepy->setPosition(walker->x(), walker->y());
  }
  if (h1 && e1) {
    double s1 = h1->scaleX();
    e1->setScale(static_cast<float>(s1));
    e1->setPosition(static_cast<float>(h1->x() + 130 * s1), static_cast<float>(h1->y() + e1y * s1));
  }
  if (h2 && e2) {
    double s2 = h2->scaleX();
    e2->setScale(static_cast<float>(s2));
    e2->setPosition(static_cast<float>(h2->x() + 82 * s2), static_cast<float>(h2->y() + e2y * s2));
  }
}

}  // namespace pb
