// Book 6's seven scenes and its storm effects: the flickering overlay, the throw with the shake of
// the whole view, and the lightnings.
#include "app/MK.h"
#include "app/Main.h"
#include "app/views/ViewBook6.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {

namespace props = engine::props;
using engine::Ease;

void ViewBook6::sway(const engine::TweenProperty& property, const std::shared_ptr<engine::Image>& image,
                     double to, double leg) {
  m.juggler().tween(image, leg, {{property, to}}, Ease::EaseInOut)->setRepeatCount(0).setReverse(true);
}

std::shared_ptr<engine::Image> ViewBook6::addStormOverlay() {
  return add(*this, "3_o1", "lt", 2, 0, 0, 0);
}

void ViewBook6::flicker(std::shared_ptr<engine::Image>& slot, void (ViewBook6::*again)()) {
  if (!slot) return;
  double to = slot->alpha() < 0.6 ? m.random().randRange(60, 80) / 100 : m.random().randRange(30, 40) / 100;
  m.juggler()
      .tween(slot, m.random().randRange(3, 5) / 10, {{props::alpha(slot), to}})
      ->setOnComplete([this, again] { (this->*again)(); });
}

void ViewBook6::f3o1() {
  flicker(o1, &ViewBook6::f3o1);
}
void ViewBook6::f4e1() {
  flicker(e1, &ViewBook6::f4e1);
}
void ViewBook6::f5e3() {
  flicker(e3, &ViewBook6::f5e3);
}

void ViewBook6::scene1() {
  auto& j = m.juggler();
  addBg("1_bg", "cc", 1.1, 1, 14);
  // "He was as tall as a tower": the giant rises behind the village until his head is up among
  // the mountain tops and the houses reach no higher than his belt, inside the band a 4:3 screen
  // shows, and stays while he peeks down at the village.
  constexpr double tall = 1.4, x = 1130, y = 60;
  h1 = add(*bg, "1_h1", "lt", 1.1, 1250, 300, 1);
  j.tween(h1, 5, {{props::scale(h1), tall}, {props::x(h1), x}, {props::y(h1), y}}, Ease::EaseOut)
      ->setDelay(3);
  // He rises still sleepy; when the sun is out he wakes and waves down to the village. The new
  // pose fades in over the old where it stopped, which goes once it is covered.
  h3 = add(*bg, "1_h3", "lt", tall, x, y, 0);
  j.tween(h3, 0.8, {{props::alpha(h3), 1}})->setDelay(9);
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(9.8);
  // The cloud drifts in front of his chest, hiding where his picture ends, not his face.
  e1 = add(*bg, "1_e1", "lt", 1.05, 1170, 470, 1);
  h2 = add(*bg, "1_h2", "lt", 1, 456, 0, 0);
  j.tween(h2, 1, {{props::alpha(h2), 1}})->setDelay(8);
}

void ViewBook6::scene2() {
  addBg("2_bg", "ct", 1.3, 1, 10);
  // Little Lena walks away up the path, on the view rather than the zooming background: grown
  // with its zoom, she filled the screen with her feet below its edge.
  o1 = add(*this, "2_o1", "cb", 0.6, 1180, endY() - 10);
  m.juggler().tween(o1, 10, {{props::y(o1), endY() - 160}, {props::scale(o1), 0.42}});
}

void ViewBook6::scene3() {
  auto& j = m.juggler();
  addBg("3_bg", "cb", 1.2, 1, 14);
  cue(2, "book1/storm", 0.7, 3);
  e1 = add(*bg, "3_e1", "lt", 1, 0, 0, 0);
  j.tween(e1, 1.5, {{props::alpha(e1), 1}})->setDelay(0.5);
  o1 = addStormOverlay();
  // Only the overlay of this scene: a short scene may have put another picture into the slot.
  j.delayedCall(
      [this, overlay = o1] {
        if (o1 == overlay) f3o1();
      },
      3, key("f3o1"));
  e2 = add(*bg, "3_e2", "lt", 1, 1152, 762, 0);
  j.tween(e2, 2, {{props::alpha(e2), 1}})->setDelay(4);
  e3 = add(*bg, "3_e3", "lt", 1, 1152, 762, 0);
  j.tween(e3, 2, {{props::alpha(e3), 1}})->setDelay(6);
}

void ViewBook6::scene4() {
  auto& j = m.juggler();
  addBg("4_bg", "rb", 1.2, 1, 11);
  cue(2, "book1/storm", 0.4, 2);
  // The giant comes out of the rain while the people still run, so he is there for his line.
  // Startled by Lena's call, then worried for the village: the second face walks the same way and
  // fades in over the first as his line begins.
  h1 = add(*bg, "4_h1", "287,477", 0.7, 998, 700, 0);
  h2 = add(*bg, "4_h2", "287,477", 0.7, 998, 700, 0);
  j.tween(h1, 1.5, {{props::alpha(h1), 1}})->setDelay(3);
  for (const auto& giant : {h1, h2})
    j.tween(giant, 8, {{props::x(giant), 1152}, {props::y(giant), 634}, {props::scale(giant), 1}},
            Ease::EaseOut)
        ->setDelay(3);
  j.tween(h2, 0.8, {{props::alpha(h2), 1}})->setDelay(13.5);
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(14.3);
  e2 = add(*bg, "4_e2", "lt", 1, 790, 507, 1);
  o1 = add(*bg, "4_o1", "lt", 1, 542, 538, 1);
  o2 = add(*bg, "4_o2", "lt", 1, 682, 564, 1);
  o3 = add(*bg, "4_o3", "lt", 1, 1630, 598, 1);
  o4 = add(*bg, "4_o4", "lt", 1, 1834, 598, 1);
  // Lena runs up the path in the rain and calls for help, frightened, while the others hide.
  h3 = add(*bg, "4_h3", "cb", 1, 1620, 1010, 0);
  j.tween(h3, 0.5, {{props::alpha(h3), 1}})->setDelay(2.5);
  j.tween(h3, 3, {{props::x(h3), 1480}, {props::y(h3), 990}}, Ease::EaseOut)->setDelay(2.5);
  struct Leg {
    std::shared_ptr<engine::Image> image;
    double moveAfter;
    int x, y;
    double scale, fadeAfter;
  };
  for (const Leg& leg : {Leg{o4, 0.5, 1976, 590, 1.15, 3.5}, Leg{o3, 1, 1780, 580, 1.15, 4},
                         Leg{o1, 2, 436, 526, 0.85, 5}, Leg{o2, 2.5, 552, 542, 0.85, 5.5}}) {
    const auto& im = leg.image;
    j.tween(im, 3.5, {{props::x(im), leg.x}, {props::y(im), leg.y}, {props::scale(im), leg.scale}},
            Ease::EaseIn)
        ->setDelay(leg.moveAfter);
    j.tween(im, 0.5, {{props::alpha(im), 0}})->setDelay(leg.fadeAfter);
  }
  e1 = addStormOverlay();
  f4e1();
}

void ViewBook6::scene5() {
  auto& j = m.juggler();
  addBg("5_bg", "rt", 1.1, 1, 14);
  // The lightning patches are the sky behind the giant: laid over him, a flash showed the mountain
  // through his body.
  r1 = add(*bg, "5_r1", "lt", 1, 337, 0, 0);
  r2 = add(*bg, "5_r2", "lt", 1, 1082, 0, 0);
  // The giant stands behind the village with his feet on the ground, each pose one whole picture;
  // the head picture is not shown over them any more.
  h1 = add(*bg, "5_h1", "lt", 1.1, 1500, 100, 1);
  j.tween(h1, 3, {{props::x(h1), 1026}, {props::y(h1), 225}, {props::scale(h1), 1}}, Ease::EaseOut)
      ->setOnComplete([this] { f5h1(); });
  h2 = add(*bg, "5_h2", "lt", 1, 1026, 225, 0);
  e2 = add(*bg, "5_e2", "lt", 1, 1087, 349, 0);
  // The thrown stone starts where the lifting giant holds it and lands on the wall the river
  // patch (e1) draws, at its size there.
  o1 = add(*bg, "5_o1", "lt", 1, 1026 + 130, 225 + 40, 0);
  e1 = add(*bg, "5_e1", "lt", 1, 568, 540, 0);
  h3 = add(*bg, "5_h3", "lt", 1, 104, 0, 0);
  // The lightnings belong to this scene: a scene change cancels the ones still to come.
  ftri_array.push_back("f5r1");
  e3 = addStormOverlay();
  f5e3();
}

void ViewBook6::f5h1() {
  if (!h1 || !h2 || !o1) return;
  auto& j = m.juggler();
  // The lifting pose takes the walking one's place at once: a cross-fade of the two showed both
  // faces and a see-through hand while the line was read.
  h1->setAlpha(0);
  h2->setAlpha(1);
  // The stone flies into the river, where it lies as the wall that turns the water away.
  o1->setAlpha(1);
  constexpr double wallScale = 0.8, wallX = 820 - 440 * wallScale / 2, wallY = 760 - 260 * wallScale / 2;
  j.tween(o1, 2, {{props::x(o1), wallX}, {props::scale(o1), wallScale}});
  j.tween(o1, 2, {{props::y(o1), wallY}}, Ease::EaseInBack);
  // Gone only once the wall under it is whole, so the stone is never seen through.
  j.tween(o1, 0.3, {{props::alpha(o1), 0}})->setDelay(4.1);
  shakeView();
  cue(2, "book6/stone", 1, 1.9);
  if (e1) j.tween(e1, 2, {{props::alpha(e1), 1}})->setDelay(2);
  if (h3) j.tween(h3, 1, {{props::alpha(h3), 1}})->setDelay(6);
  j.delayedCall([this] { f5r1(); }, 7, key("f5r1"));
  j.delayedCall([this] { f5r1(); }, 10.5, key("f5r1"));
}

void ViewBook6::shakeView() {
  auto view = self();
  auto& j = m.juggler();
  const double x0 = view->x(), y0 = view->y();
  struct Step {
    double after, duration, dx, dy;
  };
  // The last step returns to the very position the shake started from, so the layout is untouched.
  for (const Step& s : {Step{2, 0.1, -10, -3}, Step{2.1, 0.1, 4, 10}, Step{2.2, 0.1, -3, -3},
                        Step{2.3, 0.1, 1, 2}, Step{2.4, 0.2, 2, -4}, Step{2.5, 0.2, 0, 0}}) {
    j.tween(view, s.duration, {{props::x(view), x0 + s.dx}, {props::y(view), y0 + s.dy}})->setDelay(s.after);
  }
}

void ViewBook6::f5r1() {
  if (!r1 || !r2) return;
  cue(2, "book6/thunder", 1, 0);
  cue(3, "book6/thunder", 1, 0.5);
  flash(r1, 0);
  flash(r2, 0.6);
}

void ViewBook6::flash(const std::shared_ptr<engine::Image>& image, double after) {
  auto& j = m.juggler();
  struct Step {
    double at, duration, alpha;
  };
  for (const Step& s : {Step{0, 0.2, 0.8}, Step{0.2, 0.5, 1}, Step{0.7, 0.3, 0.5}, Step{1, 1, 0}}) {
    j.tween(image, s.duration, {{props::alpha(image), s.alpha}})->setDelay(after + s.at);
  }
}

void ViewBook6::scene6() {
  auto& j = m.juggler();
  addBg("6_bg", "lt", 1.2, 1, 14);
  // The rainbow comes out as its line is read, in the middle of the sky.
  h1 = add(*bg, "6_h1", "lt", 1, 550, 0, 0);
  j.tween(h1, 1, {{props::alpha(h1), 1}})->setDelay(0.3);
  // Lena looks up at it in wonder.
  // Her feet on the village street, above what the zoomed-in start of the scene cuts off.
  h2 = add(*bg, "6_h2", "cb", 0.8, 700, 915, 0);
  j.tween(h2, 0.6, {{props::alpha(h2), 1}})->setDelay(0.8);
  // And waves happily to the giant when the people thank him.
  h3 = add(*bg, "6_h3", "cb", 0.8, 700, 915, 0);
  j.tween(h3, 0.6, {{props::alpha(h3), 1}})->setDelay(5.5);
  j.tween(h2, 0.2, {{props::alpha(h2), 0}})->setDelay(6.1);
  // The shutter stays shut over the window through the storm's end; it opens with line 11.
  e1 = add(*bg, "6_e1", "147,84", 1, 1229, 398);
}

// "The people opened their windows": the shutter swings open from its hinge to lie beside the
// window, showing the villager waving inside.
void ViewBook6::openTheWindow() {
  if (!e1) return;
  m.juggler().tween(e1, 1.5, {{props::rotation(e1), MK::deg2rad(90)}}, Ease::EaseOutBounce)->setDelay(0.3);
}

void ViewBook6::scene7() {
  addBg("7_bg", "rb", 1.2, 1, 11);
  // As the party ends Lena grows sleepy: a patch of the background with her tired face, under her
  // waving arms.
  h1 = add(*bg, "7_h1", "lt", 1, 885, 556, 0);
  m.juggler().tween(h1, 1, {{props::alpha(h1), 1}})->setDelay(6.5);
  o1 = add(*bg, "7_o1", "lt", 1, 1595, 588);
  m.juggler().tween(o1, 12, {{props::y(o1), 504}})->setDelay(1).setOnUpdate([this] { f7e1(); });
  sway(props::x(o1), o1, 1593, 0.6);
  e1 = add(*bg, "7_e1", "61,46");
  f7e1();
  struct Part {
    std::shared_ptr<engine::Image>* slot;
    const char* texture;
    const char* pivot;
    int x, y;
    double from, to, leg;  // degrees, seconds
  };
  e1->setRotation(static_cast<float>(MK::deg2rad(-5)));
  sway(props::rotation(e1), e1, MK::deg2rad(5), 0.6);
  for (const Part& p :
       {Part{&e2, "7_e2", "0,103", 993, 687, -3, 3, 0.8}, Part{&e3, "7_e3", "85,118", 898, 697, 3, -3, 0.8},
        Part{&r1, "7_r1", "55,46", 1185, 653, 6, -2, 0.4},
        Part{&r2, "7_r2", "7,43", 1431, 665, -2, 6, 0.4}}) {
    auto& im = *p.slot;
    im = add(*bg, p.texture, p.pivot, 1, p.x, p.y);
    im->setRotation(static_cast<float>(MK::deg2rad(p.from)));
    sway(props::rotation(im), im, MK::deg2rad(p.to), p.leg);
  }
}

void ViewBook6::f7e1() {
  if (!e1 || !o1) return;
  e1->setX(o1->x() + 56);
  e1->setY(o1->y() + 50);
}

}  // namespace pb
