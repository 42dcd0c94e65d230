// Book 3's six scenes and their looping effects: the hopping kangaroos, the jittering and
// flickering things of the bush, the rise from below, the seesaw wobbles, the speeding cart
// with its riders and the little figures that pop up, and the trembling treetop.
#include "app/MK.h"
#include "app/Main.h"
#include "app/views/ViewBook3.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {

namespace props = engine::props;
using engine::Ease;

namespace {

float pictureHeight(const engine::Image& image) {
  return image.getBounds(&image).height;
}

}  // namespace

void ViewBook3::scene1() {
  auto& j = m.juggler();
  addBg("1_bg", "lb", 1.2, 1, 15, 2);
  // The three friends cross the middle of the meadow, where a 4:3 screen shows them too.
  h1 = add(*bg, "1_h1", "cc", 0.5, centerX() + 250, 700, 1);
  j.tween(h1, 15, {{props::x(h1), centerX() - 500}, {props::scale(h1), 1}});
  // The hops: one tween up and down again for the whole crossing.
  j.tween(h1, 0.8, {{props::y(h1), 500}}, Ease::EaseOut)->setReverse(true).setRepeatCount(0);

  h2 = add(*bg, "1_h2", "cc", 0.4, centerX() + 250, 600, 0);
  j.tween(h2, 1, {{props::alpha(h2), 1}})->setDelay(4);
  j.tween(h2, 8, {{props::x(h2), centerX() - 250}, {props::y(h2), 700}, {props::scale(h2), 1}})->setDelay(4);

  h3 = add(*bg, "1_h3", "cc", 0.5, centerX() + 450, 500, 0);
  j.tween(h3, 1, {{props::alpha(h3), 1}})->setDelay(5.5);
  j.tween(h3, 9, {{props::x(h3), centerX() - 50}, {props::y(h3), 750}, {props::scale(h3), 1}})->setDelay(5.5);
}

void ViewBook3::scene2() {
  // The zoom settles from the bottom middle, where the friends stand by the water, so they are on
  // screen from the start.
  addBg("2_bg", "cb", 1.4, 1, 12);
  // Kip and his friends, frightened by the bush, and relieved over them for line 4.
  h1 = add(*bg, "2_h1", "lt", 1, 560, 560);
  h2 = add(*bg, "2_h2", "lt", 1, 560, 560, 0);
  // The bush by the reeds at the water's right end, where the friends look.
  o1 = add(*bg, "2_o1", "lt", 1, 1380, 560);
  f31x0_ = o1->x();
  f31y0_ = o1->y();
  f31();
  o2 = add(*bg, "2_o2", "lt", 1, 990, 588);
  f32();
}

void ViewBook3::f31() {
  if (!o1) return;
  double d = m.random().randRange(-15, 15);
  m.juggler()
      .tween(o1, m.random().randRange(2, 5) / 10, {{props::x(o1), f31x0_ + d}, {props::y(o1), f31y0_ - d}})
      ->setOnComplete([this] { f31(); });
}

void ViewBook3::f32() {
  if (!o2) return;
  m.juggler()
      .tween(o2, m.random().randRange(2, 5) / 10, {{props::alpha(o2), m.random().randRange(2, 10) / 10}})
      ->setOnComplete([this] { f32(); });
}

void ViewBook3::scene3() {
  auto& j = m.juggler();
  addBg("3_bg", "cc", 1.2, 1, 14);
  h1 = add(*this, "3_h1", "cb", 0.8, centerX() + 600, endY());
  j.tween(h1, 3, {{props::x(h1), centerX() + 200}, {props::scale(h1), 1}});
  // Hops up off the ground and lands again, twice, ending with her feet on the canvas bottom: hops
  // that rose from below the canvas left half of her cut off while her line was read.
  j.tween(h1, 0.75, {{props::y(h1), endY() - 150}}, Ease::EaseOut)->setReverse(true).setRepeatCount(4);
  o1 = add(*bg, "3_o1", "lt", 1, 858, 411, 0);
  j.tween(o1, 1, {{props::alpha(o1), 1}})->setDelay(8);
}

void ViewBook3::scene4() {
  addBg("4_bg", "lb", 1.1, 1, 5);
  // The cake stands whole on the blanket while it is put there; the birds come for line 8.
  o1 = add(*bg, "4_o1", "cb", 1, 1393, 1080);
  h1 = add(*bg, "4_h1", "lb", 1, 723, 1080);
  e2 = add(*bg, "4_e2", "35,31", kBirdScale, 1263, 0, 0);
  e2->setScaleX(static_cast<float>(-kBirdScale));  // faces the other bird across the cake
  e1 = add(*bg, "4_e1", "44,36", kBirdScale, 1523, 0, 0);
  perchBirds();
  h2 = add(*bg, "4_h2", "rt", 1, 0, 328);
  m.juggler().tween(h2, 3, {{props::x(h2), 540}}, Ease::EaseOut)->setDelay(5);
  e3 = add(*bg, "4_e3", "lt", 1, 0, 303);
  h3 = add(*bg, "4_h3", "lb", 1, endX(), 1080);
  o2 = add(*bg, "4_o2", "lt", 1, endX(), 608);
}

// "Two little birds pecked and pecked until only crumbs were left": the scene is seen closer, so
// the little birds are big enough to be seen pecking, and the cake sinks under their beaks.
void ViewBook3::peckTheCake() {
  if (!o1 || !e1 || !e2) return;
  auto& j = m.juggler();
  j.removeTweens(bg);
  // Zoomed about the cake: its centre in the middle of the canvas, its foot a little below the
  // bottom so that its top stays clear of the subtitle.
  j.tween(bg, 1.5,
          {{props::scale(bg), kCloseUp},
           {props::x(bg), centerX() - 1393 * kCloseUp},
           {props::y(bg), endY() + 100}},
          Ease::EaseInOut);
  for (auto* bird : {&e1, &e2}) j.tween(*bird, 0.5, {{props::alpha(*bird), 1}})->setDelay(0.5);
  j.tween(o1, 4, {{props::scaleY(o1), 0.2}})
      ->setDelay(0.5)
      .setOnUpdate([this] { perchBirds(); })
      .setOnComplete([this] { f7o1(); });
  std::weak_ptr<engine::Image> part1 = e1, part2 = e2;
  j.delayedCall(
      [this, part1, part2] {
        if (e1 && e1 == part1.lock()) f7e1();
        if (e2 && e2 == part2.lock()) f7e2();
      },
      1, key("f7e1"));
}

// The birds stand on the cake's top, which sinks as it is eaten.
void ViewBook3::perchBirds() {
  if (!o1) return;
  double top = o1->y() - kCakeTop * o1->scaleY();
  for (auto* bird : {&e1, &e2}) {
    if (*bird) (*bird)->setY(static_cast<float>(top - 22 * kBirdScale));
  }
}

// "Everyone laughed, and Emma rolled in a red ball": the whole picnic again, as Emma comes in.
void ViewBook3::rollInTheBall() {
  if (!h3 || !o2) return;
  auto& j = m.juggler();
  j.removeTweens(bg);
  j.tween(bg, 1.2, {{props::scale(bg), 1}, {props::x(bg), 0}, {props::y(bg), endY()}}, Ease::EaseInOut);
  // Emma stops nearer the middle on narrow screens, which showed only her beak as she rolled the
  // ball in.
  j.tween(h3, 2.5, {{props::x(h3), endX() - valueCanvas(900, 600)}}, Ease::EaseOut);
  std::weak_ptr<engine::Image> ball = o2;
  j.tween(o2, 2.5, {{props::x(o2), endX() - 800}}, Ease::EaseOut)->setOnComplete([this, ball] {
    if (!o2 || o2 != ball.lock()) return;
    m.juggler().tween(o2, 2.5, {{props::x(o2), 1338}, {props::y(o2), 884}}, Ease::EaseOut);
  });
}

void ViewBook3::wobble(std::shared_ptr<engine::Image>& part, int minTenths, int maxTenths, int upDegrees,
                       int downDegrees, Ease ease, void (ViewBook3::*again)()) {
  if (!part || !e1) return;
  // The bounds of the swing back run downwards, as the story was drawn: from -2 to
  // downDegrees + 1.
  double degrees = MK::rad2deg(e1->rotation()) < 0 ? m.random().randRange(0, upDegrees)
                                                   : m.random().randRange(-1, downDegrees);
  m.juggler()
      .tween(part, m.random().randRange(minTenths, maxTenths) / 10,
             {{props::rotation(part), MK::deg2rad(degrees)}}, ease)
      ->setOnComplete([this, again] { (this->*again)(); });
}

void ViewBook3::f7e1() {
  wobble(e1, 2, 4, 35, -35, Ease::EaseInOut, &ViewBook3::f7e1);
}

void ViewBook3::f7e2() {
  wobble(e2, 2, 4, 35, -35, Ease::EaseInOut, &ViewBook3::f7e2);
}

void ViewBook3::f7o1() {
  auto& j = m.juggler();
  for (auto* part : {&e1, &e2}) {
    if (!*part) continue;
    j.removeTweens(*part);
    j.tween(*part, 0.5, {{props::rotation(*part), 0}}, Ease::EaseOut);
  }
}

void ViewBook3::scene5() {
  auto& j = m.juggler();
  addBg("5_bg", "rb", 1.1, 1, 14);
  // The engine waits in the middle of the canvas, so every screen sees it set off.
  o1 = add(*this, "5_o1", "lb", 1, 480, endY(), 1);
  o2 = add(*this, "5_o2", "lt", 1, 0, 482, 0);
  o3 = add(*this, "5_o3", "lt", 1, 0, 505, 0);
  j.tween(o1, 1, {{props::x(o1), 580}}, Ease::EaseInOut);
  j.tween(o1, 1, {{props::x(o1), 480}}, Ease::EaseInOut)->setDelay(1);
  std::weak_ptr<engine::Image> cart = o1;
  // It sets off once its line has named it ("Away went the train!" ends the line).
  j.tween(o1, 3, {{props::x(o1), endX()}}, Ease::EaseIn)
      ->setDelay(6)
      .setOnStart([this, cart] {
        if (!o1 || o1 != cart.lock()) return;
        auto& jj = m.juggler();
        if (o2) jj.tween(o2, 0.5, {{props::alpha(o2), 1}})->setDelay(0.7);
        if (o3) jj.tween(o3, 0.5, {{props::alpha(o3), 1}})->setDelay(0.5);
      })
      .setOnUpdate([this] { f10o1(); });

  kickTheBall();
  // As the train sets off, the kicking Kip turns into the hopping one where he stood, who grows
  // as he hops after it.
  h1 = add(*this, "5_h1", "lb", 0.8, kKickX, endY(), 0);
  std::weak_ptr<engine::Image> kicker = r1;
  j.tween(h1, 2, {{props::scale(h1), 1}, {props::x(h1), centerX() + 200}}, Ease::EaseOut)
      ->setDelay(5)
      .setOnStart([this, kicker] {
        if (!h1) return;
        h1->setAlpha(1);
        if (auto k = kicker.lock()) k->setAlpha(0);
      });

  // Three little figures wait below the bottom edge and pop up half a second apart.
  h2 = add(*this, "5_h2", "rt", 1, centerX() + 150, endY());
  h3 = add(*this, "5_h3", "rt", 1, centerX() - 150, endY());
  h4 = add(*this, "5_h4", "rt", 1, centerX() - 400, endY());
  double delay = 6;
  for (auto* figure : {&h2, &h3, &h4}) {
    auto& image = *figure;
    std::weak_ptr<engine::Image> weak = image;
    j.tween(image, 1.5, {{props::scale(image), 1}, {props::y(image), endY() - pictureHeight(*image)}},
            Ease::EaseOut)
        ->setDelay(delay)
        .setOnStart([weak] {
          if (auto i = weak.lock()) i->setScale(0.4f);
        });
    delay += 0.5;
  }
}

// "Kip kicked the ball so high that it landed on a little train": the ball leaves his foot, flies
// up in an arc and comes down on the engine's roof, where it rides along (f10o1).
void ViewBook3::kickTheBall() {
  auto& j = m.juggler();
  // The kicking pose is the hopping one's stand-in until the train sets off.
  r1 = add(*this, "5_r1", "lb", 0.8, kKickX, endY());
  o4 = add(*this, "5_o4", "lt", 1, kKickX + 10, endY() - 200);
  j.tween(o4, 2, {{props::x(o4), 480 + kBallOnEngine}}, Ease::Linear)->setDelay(0.6);
  j.tween(o4, 1, {{props::y(o4), 330}}, Ease::EaseOut)->setDelay(0.6);
  j.tween(o4, 1, {{props::y(o4), endY() - kBallAboveEngine}}, Ease::EaseIn)->setDelay(1.6);
}

void ViewBook3::f10o1() {
  if (!o1) return;
  if (o2) o2->setX(o1->x() + 469);
  if (o3) o3->setX(o1->x() + 801);
  if (o4) o4->setX(o1->x() + kBallOnEngine);
}

void ViewBook3::scene6() {
  addBg("6_bg", "cb", 1.1, 1, 14);
  // Kip's sleepy face, a patch of the picture over him, for the last line (changeMoods).
  r1 = add(*bg, "6_r1", "lt", 1, 811, 591, 0);
  // The station group (engine, koala, Mama and Kip) stands 380 pixels left of the picture's
  // right edge, inside what a 4:3 screen shows; its moving parts move with it.
  // Kali waves both paws from the window sill, one each side of her head, and wears her cap
  // between her ears.
  e1 = add(*bg, "6_e1", "9,145", 1, 1600, 745);
  f12e1();
  e2 = add(*bg, "6_e2", "69,142", 1, 1490, 745);
  f12e2();
  e3 = add(*bg, "6_e3", "lt", 1, 1445, 526);
  e4 = add(*bg, "6_e4", "154,378", 1, 1317 - 380, 819);
  f12e4();
  // Kip's ball, held up between the koala's paws above his head until he gives it back.
  o1 = add(*bg, "6_o1", "lt", 1, 1485, 500);
}

// "At the station a kind koala gave Kip his ball back": the ball goes from the koala's paws in a
// little arc down into Kip's, and he holds it, trembling with joy, to the end of the story.
void ViewBook3::giveTheBallBack() {
  if (!o1) return;
  auto& j = m.juggler();
  constexpr double kipX = 975, kipY = 740, delay = 1;
  j.tween(o1, 1.6, {{props::x(o1), kipX}}, Ease::EaseInOut)->setDelay(delay);
  j.tween(o1, 0.7, {{props::y(o1), 400}}, Ease::EaseOut)->setDelay(delay);
  j.tween(o1, 0.9, {{props::y(o1), kipY}}, Ease::EaseIn)->setDelay(delay + 0.7).setOnComplete([this] {
    if (!o1) return;
    f12y0_ = o1->y();
    f12o1();
  });
}

void ViewBook3::f12e1() {
  wobble(e1, 7, 12, 10, -15, Ease::EaseInOut, &ViewBook3::f12e1);
}

void ViewBook3::f12e2() {
  wobble(e2, 7, 12, 10, -10, Ease::Linear, &ViewBook3::f12e2);
}

void ViewBook3::f12e4() {
  wobble(e4, 8, 15, 15, -5, Ease::Linear, &ViewBook3::f12e4);
}

void ViewBook3::f12o1() {
  if (!o1) return;
  double d = m.random().randRange(-2, 2);
  m.juggler().tween(o1, m.random().randRange(1, 3) / 10, {{props::y(o1), f12y0_ - d}})->setOnComplete([this] {
    f12o1();
  });
}

}  // namespace pb
