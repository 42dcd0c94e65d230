// Book 7's nine scenes on up to three background layers, its followers and the spinning fireball.
#include <tuple>

#include "app/MK.h"
#include "app/Main.h"
#include "app/views/ViewBook7.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace pb {

namespace props = engine::props;
using engine::Ease;

void ViewBook7::follow(const std::shared_ptr<engine::Image>& part,
                       const std::shared_ptr<engine::Image>& leader, double dx, double dy) {
  if (!part || !leader) return;
  double sx = leader->scaleX(), sy = leader->scaleY();
  part->setX(static_cast<float>(leader->x() + dx * sx));
  part->setY(static_cast<float>(leader->y() + dy * sy));
  part->setScaleX(static_cast<float>(sx));
  part->setScaleY(static_cast<float>(sy));
}

void ViewBook7::scene1() {
  addBg("1_bg", "rt", 1, 1.1, 5);
  // Zoomed in towards its left, where Star looks out of her stable: towards the right, the zoom
  // pushed her off a 4:3 screen while her line was read.
  addBg2("1_bg2", "lc", 1, 1.2, 4, 9, 1);
  // Leo crosses the courtyard in the part of it that every screen shows.
  h1 = add(*bg2, "1_h1", "lt", 0.8, 1377, 280, 1);
  m.juggler().tween(h1, 9, {{props::x(h1), 1140}, {props::y(h1), 210}, {props::scale(h1), 1}})->setDelay(4);
  e1 = add(*bg2, "1_e1", "lt", 1, 1113, 604);
}

void ViewBook7::scene2() {
  auto& j = m.juggler();
  addBg("2_bg", "rt", 1, 1.1, 19);
  h1 = add(*bg, "2_h1", "lt", 1, 256, 438, 1);
  j.tween(h1, 19, {{props::x(h1), 704}, {props::y(h1), 436}, {props::scale(h1), 0.8}})->setOnUpdate([this] {
    f2e3();
  });
  r1 = add(*bg, "2_r1", "lt", 1, 0, 0, 1);
  r2 = add(*bg, "2_r2", "lt", 1, 0, 0, 0);
  e3 = add(*bg, "2_e3", "lt", 1, 0, 0, 1);
  f2e3();
  j.tween(r2, 1, {{props::alpha(r2), 1}})->setDelay(11);
  j.tween(e3, 1, {{props::alpha(e3), 0}})->setDelay(11);
  j.tween(r1, 0.5, {{props::alpha(r1), 0}})->setDelay(11.5);
  e1 = add(*bg, "2_e1", "lt", 1, 1233, 0, 0);
  e2 = add(*bg, "2_e2", "lt", 1, 1761, 0, 0);
  for (const auto& [flash, at] : {std::pair{e1, 6.0}, std::pair{e2, 7.0}}) {
    j.tween(flash, 1, {{props::alpha(flash), 1}}, Ease::EaseInOutBounce)->setDelay(at);
    j.tween(flash, 2, {{props::alpha(flash), 0}})->setDelay(at + 2);
  }
  // Both on channel 2: the second thunder cuts the first short.
  cue(2, "book6/thunder", 1, 6);
  cue(2, "book6/thunder", 1, 7);
}

void ViewBook7::f2e3() {
  follow(r1, h1, 1066, 140);
  follow(r2, h1, 1060, 84);
  follow(e3, h1, 902, 114);
}

void ViewBook7::scene3() {
  auto& j = m.juggler();
  addBg("3_bg", "cc", 1.1, 1, 10);
  // Leo stops, wide-eyed, at the edge of the forest; a little scared, he goes on: that face
  // fades in over the first, growing with it.
  h1 = add(*this, "3_h1", "cb", 0.9, centerX() + 200, endY(), 1);
  h3 = add(*this, "3_h3", "cb", 0.9, centerX() + 200, endY(), 0);
  for (const auto& leo : {h1, h3}) j.tween(leo, 9, {{props::scale(leo), 1}});
  j.tween(h3, 0.6, {{props::alpha(h3), 1}})->setDelay(5.3);
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(5.9);
}

void ViewBook7::wolfComesOut() {
  auto& j = m.juggler();
  // Leo goes on out of the picture before the night forest closes over the place he stood: on a
  // fixed delay the forest came in while his line was still read, and he and the wolf were seen
  // through each other.
  for (const auto& leo : {h1, h3})
    if (leo) j.tween(leo, 0.6, {{props::x(leo), endX() + 600}}, Ease::EaseIn);
  // Raised above the view's own pictures: the second picture closes over the character.
  addBg2("3_bg2", "cc", 1.1, 1, 0.5, 9, 0.8);
  h2 = add(*bg2, "3_h2", "lt", 0.8, 1560, 320, 1);
  j.tween(h2, 10, {{props::x(h2), 1140}, {props::y(h2), 350}, {props::scale(h2), 1}})
      ->setDelay(0.5)
      .setOnUpdate([this] { f3e1(); });
  e1 = add(*bg2, "3_e1", "297,68");
  f3e1();
  e1->setRotation(static_cast<float>(MK::deg2rad(5)));
  j.tween(e1, 1, {{props::rotation(e1), MK::deg2rad(-5)}}, Ease::EaseInOut)
      ->setRepeatCount(0)
      .setReverse(true);
}

void ViewBook7::f3e1() {
  follow(e1, h2, 305, 166);
}

void ViewBook7::scene4() {
  auto& j = m.juggler();
  addBg("4_bg", "lb", 1, 1.1, 8);
  h1 = add(*bg, "4_h1", "lt", 1, 1032, 208, 1);
  j.tween(h1, 8, {{props::x(h1), 318}})->setOnUpdate([this] { f5e2(); });
  j.tween(h1, 5, {{props::y(h1), 120}}, Ease::EaseOut);
  j.tween(h1, 3, {{props::y(h1), 260}}, Ease::EaseIn)->setDelay(5);
  e2 = add(*bg, "4_e2", "70,28");
  f5e2();
  j.tween(e2, 8, {{props::rotation(e2), MK::deg2rad(20)}});

  // The upper layers come in early, so the mountain is there while its line is read.
  addBg2("2_bg", "lc", 1, 1.2, 4, 6, 1);
  // The kept scene-2 picture, mirrored in place so that it still covers the same area.
  iBg2->setScaleX(-1);
  iBg2->setX(iBg2->texture() ? static_cast<float>(iBg2->texture()->width()) : 0);
  h2 = add(*bg2, "4_h2", "lt", 1, 856, 510, 1);
  j.tween(h2, 5, {{props::x(h2), 730}, {props::y(h2), 600}, {props::scale(h2), 0.6}})->setDelay(4);
  j.tween(h2, 2, {{props::alpha(h2), 0}})->setDelay(7);

  addBg3("4_bg3", "lc", 1.1, 1, 6, 7, 1);
  o1 = add(*bg3, "4_o1", "lt", 0.8, 1655, 206);
  j.tween(o1, 7, {{props::x(o1), 1294}, {props::y(o1), 250}, {props::scale(o1), 1}}, Ease::EaseOut)
      ->setDelay(6);
  // The moon's picture is larger than the moon, so its halo fades out inside it.
  o2 = add(*bg3, "4_o2", "lt", 1, 1771, -13);
  // Leo walks on the ground at the foot of the mountain (it lies at 990), in the middle.
  h3 = add(*bg3, "4_h3", "lt", 1, 565, 436);
  j.tween(h3, 7, {{props::x(h3), 862}, {props::y(h3), 491}, {props::scale(h3), 0.9}}, Ease::EaseOut)
      ->setDelay(6);
  e1 = add(*bg3, "4_e1", "239,395");
  f5e1();
  j.tween(e1, 7, {{props::rotation(e1), MK::deg2rad(45)}}, Ease::EaseInBack)->setDelay(6).setOnUpdate([this] {
    f5e1();
  });
}

// "Leo raised his sword, and the wolf howled": Grey beside him at the mountain's foot, his head
// raised to the moon, as the howl sounds.
void ViewBook7::wolfHowls() {
  h4 = add(*bg3, "4_h4", "lb", 0.9, 540, 1000, 0);
  m.juggler().tween(h4, 0.6, {{props::alpha(h4), 1}});
  cue(2, "book7/wolf", 1, 0.8);
}

void ViewBook7::f5e2() {
  follow(e2, h1, 207, 488);
}
void ViewBook7::f5e1() {
  follow(e1, h3, 255, 334);
}

void ViewBook7::scene5() {
  addBg("5_bg", "ct", 1, 1.1, 7);
  // Far up the path, yet big enough for a child to see it is Leo on his pony.
  h1 = add(*bg, "4_h2", "lt", 0.45, 1180, 500);
  h1->setScaleX(-0.45f);
  m.juggler().tween(
      h1, 7,
      {{props::x(h1), 1220}, {props::y(h1), 480}, {props::scaleX(h1), -0.36}, {props::scaleY(h1), 0.36}});
}

void ViewBook7::scene6() {
  auto& j = m.juggler();
  addBg("6_bg", "lt", 1.1, 1, 14);
  o1 = add(*bg, "6_o1", "lt", 1, 571, 78, 1);
  j.tween(o1, 1, {{props::alpha(o1), 0}})->setDelay(4);
  e3 = add(*bg, "6_e3", "lt", 1, 636, 788, 0);
  j.tween(e3, 1, {{props::alpha(e3), 1}})->setDelay(5);
  // The chained dragon is sad; when the chain breaks it looks up amazed (a patch of the
  // background over its head, under Leo).
  h2 = add(*bg, "6_h1", "lt", 1, 1016, 258, 0);
  j.tween(h2, 0.6, {{props::alpha(h2), 1}})->setDelay(5.4);
  // Leo steps up to the chained dragon, near enough to be seen breaking the chain on every screen.
  h1 = add(*bg, "4_h3", "lt", 0.7, 1560, 191);
  h1->setScaleX(-0.7f);
  j.tween(h1, 7, {{props::x(h1), 1420}, {props::y(h1), 144}, {props::scaleX(h1), -1}, {props::scaleY(h1), 1}},
          Ease::EaseInOut)
      ->setOnUpdate([this] { f6e1(); });
  e2 = add(*bg, "6_e2", "lt", 1, 970, 495);
  j.tween(e2, 1, {{props::alpha(e2), 0}})->setDelay(5);
  // The padlock's shackle hangs through the chain's last link and goes with the chain as it breaks:
  // beside it, the padlock floated in the air.
  e4 = add(*bg, "6_e4", "lt", 1, 970, 691);
  j.tween(e4, 1, {{props::alpha(e4), 0}})->setDelay(5);
  cue(2, "book7/break", 1, 5);
  e1 = add(*bg, "4_e1", "239,395");
  e1->setRotation(static_cast<float>(MK::deg2rad(-85)));
  j.tween(e1, 5, {{props::rotation(e1), MK::deg2rad(-175)}}, Ease::EaseInOutBack)->setDelay(2);
  f6e1();
  o2 = add(*bg, "6_o2", "lt", 1, 1813, 306);
}

void ViewBook7::f6e1() {
  follow(e1, h1, 255, 334);
}

void ViewBook7::scene7() {
  auto& j = m.juggler();
  addBg("7_bg", "rc", 1.2, 1, 11);
  o1 = add(*bg, "7_o1", "lt", 1, 669, 168);
  // The storm clouds flee with the scene's second line, at the pace the narrator reads.
  j.tween(o1, 3, {{props::x(o1), 692}, {props::y(o1), 192}, {props::scale(o1), 0.65}}, Ease::EaseIn)
      ->setDelay(9.5);
  j.tween(o1, 1, {{props::alpha(o1), 0}})->setDelay(12);
  // The dragon stands this far left of where its head and snout pictures were drawn (the
  // background's kCaveDragonShift), inside what a 4:3 screen shows.
  constexpr int shift = -560;
  e1 = add(*bg, "7_e1", "168,18", 1, 1616 + shift, 421);
  j.tween(e1, 1, {{props::y(e1), 446}, {props::rotation(e1), MK::deg2rad(75)}}, Ease::EaseOutBack)
      ->setDelay(3.5);
  cue(2, "book7/fireball", 1, 4);
  e2 = add(*bg, "7_e2", "lt", 1, 1580 + shift, 369);
  o2 = add(*bg, "7_o2", "cc", 0, 1218 + shift, 308);
  // Every running tween of the fireball turns it a little more, so it spins faster while they overlap.
  auto spin = [this] { f7o2(); };
  j.tween(o2, 3, {{props::scale(o2), 1}}, Ease::EaseOutBack)->setOnUpdate(spin);
  j.tween(o2, 2, {{props::x(o2), 1446 + shift}, {props::y(o2), 420}}, Ease::EaseIn)
      ->setDelay(2.5)
      .setOnUpdate(spin);
  // Blown out of the mouth to the left, clear of the snout, towards the clouds it chases.
  j.tween(o2, 2, {{props::x(o2), 780}, {props::y(o2), 482}}, Ease::EaseOut)->setDelay(4.5).setOnUpdate(spin);
  j.tween(o2, 3, {{props::scale(o2), 2}}, Ease::EaseIn)->setDelay(8.5).setOnUpdate(spin);
  j.tween(o2, 0.5, {{props::alpha(o2), 0}})->setDelay(12.5).setOnUpdate(spin);
}

void ViewBook7::f7o2() {
  if (!o2) return;
  o2->setRotation(static_cast<float>(o2->rotation() + 0.1));
}

void ViewBook7::scene8() {
  auto& j = m.juggler();
  addBg("8_bg", "cb", 1.2, 1, 9);
  // The dragon flies right, towards the castle, Leo and the wolf on his back. On the long way
  // home Leo nods off: the same flight with Leo asleep fades in over it.
  h1 = add(*bg, "8_h1", "lt", 1.1, 560, 330);
  h2 = add(*bg, "8_h2", "lt", 1.1, 560, 330, 0);
  for (const auto& flight : {h1, h2})
    j.tween(flight, 9, {{props::x(flight), 860}, {props::y(flight), 380}, {props::scale(flight), 1}});
  j.tween(h2, 0.8, {{props::alpha(h2), 1}})->setDelay(4.5);
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(5.3);
}

void ViewBook7::scene9() {
  auto& j = m.juggler();
  addBg("9_bg", "cb", 1.2, 1, 11);
  // Once the feast is over the dragon dozes on the tower: a patch of the background over it.
  o1 = add(*bg, "9_h1", "lt", 1, 1028, 4, 0);
  j.tween(o1, 1, {{props::alpha(o1), 1}})->setDelay(8.5);
  h1 = add(*this, "3_h1", "lb", 0.9, 1168, endY());
  h2 = add(*this, "9_h2", "lb", 0.9, 705, endY());
  // Leo, who stands behind the king, fades first and the king after him: fading together, the
  // courtyard would show through both where they overlap.
  for (const auto& [im, x, fadeAfter] : {std::tuple{h1, 980, 7.0}, std::tuple{h2, 712, 8.0}}) {
    j.tween(im, 8, {{props::x(im), x}, {props::scale(im), 1}});
    j.tween(im, 1, {{props::alpha(im), 0}})->setDelay(fadeAfter);
  }
}

// "And now, every winter evening, the little dragon lights the castle fires": the same courtyard
// after dark fades in over the feast, zooming with it so that nothing in it jumps.
void ViewBook7::winterEvening() {
  auto& j = m.juggler();
  const double now = bg->scaleX();
  j.removeTweens(bg);
  j.tween(bg, 4, {{props::scale(bg), 1}});
  addBg2("9_bg2", "cb", now, 1, 0, 4, 2);
}

}  // namespace pb
