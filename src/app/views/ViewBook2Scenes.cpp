// Book 2's six scenes and their looping effects: the workshop lamps, the robot waking in three
// poses, the toys, Grandpa Machine's flickering screen and eyes, the town at dusk and the flight.
#include <algorithm>
#include <cmath>

#include "app/MK.h"
#include "app/Main.h"
#include "app/views/ViewBook2.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace pb {

namespace props = engine::props;
using engine::Ease;

namespace {

// Width of a picture at scale 1.
float pictureWidth(const engine::Image& image) {
  return image.getBounds(&image).width;
}

}  // namespace

void ViewBook2::scene1() {
  addBg("1_bg", "lb", 1.2, 1, 15, 2);
  o1 = add(*bg, "1_o1", "lt", 1, 956, 770, 0);
  o2 = add(*bg, "1_o2", "lt", 1, 554, 773, 1);
  o3 = add(*bg, "1_o3", "lt", 1, 721, 603, 0);
  o4 = add(*bg, "1_o4", "lt", 1, 1138, 553, 1);
  blinkLight1();
  blinkLight2();
  blinkLight3();
  blinkLight4();
}

void ViewBook2::blinkLamp(std::shared_ptr<engine::Image>& lamp, void (ViewBook2::*again)()) {
  if (!lamp || !o1) return;
  double to = o1->alpha() < 0.5 ? 1 : 0;
  m.juggler()
      .tween(lamp, m.random().randRange(3, 5) / 10, {{props::alpha(lamp), to}})
      ->setOnComplete([this, again] { (this->*again)(); });
}

void ViewBook2::blinkLight1() {
  blinkLamp(o1, &ViewBook2::blinkLight1);
}

void ViewBook2::blinkLight2() {
  blinkLamp(o2, &ViewBook2::blinkLight2);
}

void ViewBook2::blinkLight3() {
  blinkLamp(o3, &ViewBook2::blinkLight3);
}

void ViewBook2::blinkLight4() {
  blinkLamp(o4, &ViewBook2::blinkLight4);
}

void ViewBook2::scene2() {
  auto& j = m.juggler();
  addBg("2_bg", "cb", 1.2, 1, 8);
  h1 = add(*this, "2_h1", "cc", 1.2, centerX(), centerY(), 1);
  h2 = add(*this, "2_h2", "cc", 1.2, centerX(), centerY(), 0);
  h3 = add(*this, "2_h3", "cc", 1.2, centerX(), centerY(), 0);
  j.tween(h1, 2, {{props::scale(h1), 1}}, Ease::EaseOut);
  // Each pose fades in over the last one, which stays whole beneath it until the new one is in:
  // two poses fading against each other would let the room show through Bip.
  // Quick, since the old pose's arms show through the new one until it is whole.
  j.tween(h1, 0.2, {{props::alpha(h1), 0}})->setDelay(3.3);
  j.tween(h2, 0.3, {{props::alpha(h2), 1}})->setDelay(3);
  j.tween(h2, 2, {{props::scale(h2), 1}}, Ease::EaseOut)->setDelay(3);
  j.tween(h2, 0.2, {{props::alpha(h2), 0}})->setDelay(6.3);
  j.tween(h3, 0.3, {{props::alpha(h3), 1}})->setDelay(6);
  j.tween(h3, 2, {{props::scale(h3), 1}, {props::y(h3), h3->y() + 100}}, Ease::EaseOut)->setDelay(6);

  // The toys slide in from the lower corners and stop nearer the centre on narrow stages.
  double toyScale = valueCanvas(0.85, 1, false);
  o1 = add(*this, "2_o1", "rb", 1.4, 0, endY(), 1);
  o2 = add(*this, "2_o2", "rb", 1.4, 0, endY(), 1);
  o3 = add(*this, "2_o3", "lb", 1.4, endX(), endY(), 1);
  o4 = add(*this, "2_o4", "lb", 1.4, endX(), endY(), 1);
  j.tween(o1, 3, {{props::scale(o1), toyScale}, {props::x(o1), valueCanvas(1000, 840)}}, Ease::EaseOut)
      ->setDelay(8);
  j.tween(o2, 3, {{props::scale(o2), toyScale}, {props::x(o2), valueCanvas(1100, 1040)}}, Ease::EaseOut)
      ->setDelay(7);
  j.tween(o3, 3, {{props::scale(o3), toyScale}, {props::x(o3), endX() - valueCanvas(1100, 900)}},
          Ease::EaseOut)
      ->setDelay(8.5);
  j.tween(o4, 3, {{props::scale(o4), toyScale}, {props::x(o4), endX() - valueCanvas(1100, 940)}},
          Ease::EaseOut)
      ->setDelay(7.5);
}

void ViewBook2::scene3() {
  auto& j = m.juggler();
  addBg("3_bg", "cb", 1.1, 1, 12);
  // The aeroplane is already in the sky as the scene fades in, so the line about it shows it.
  o1 = add(*this, "3_o1", "lb", 1, centerX() + 360, 600, 1);
  j.tween(o1, 15, {{props::scale(o1), 0.7}, {props::x(o1), -pictureWidth(*o1)}, {props::y(o1), 200}});

  // Teddy and Bip are in the garden as the scene comes up from black: faded in over it, they
  // were still see-through, the fence showing through them, while the aeroplane's line was read.
  o2 = add(*this, "3_o2", "cb", 1.2, centerX() + 280, endY() + 100, 1);
  j.tween(o2, 5, {{props::scale(o2), 0.8}, {props::y(o2), endY()}})->setDelay(0.5);
  j.tween(o2, 0.3, {{props::alpha(o2), 0}})->setDelay(12);

  o3 = add(*this, "3_o3", "cb", 1, centerX() + 330, endY(), 0);
  j.tween(o3, 1, {{props::alpha(o3), 1}})->setDelay(11);

  h1 = add(*this, "3_h1", "cb", 1.2, centerX() - 280, endY() + 100, 1);
  j.tween(h1, 5, {{props::scale(h1), 0.8}, {props::y(h1), endY()}});
  j.tween(h1, 0.3, {{props::alpha(h1), 0}})->setDelay(14);

  h2 = add(*this, "3_h2", "cb", 1, centerX() - 280, endY(), 0);
  j.tween(h2, 2, {{props::alpha(h2), 1}})->setDelay(12);
}

void ViewBook2::scene4() {
  auto& j = m.juggler();
  // Zoomed out from the middle, between Grandpa Machine and the bench Bip rolls along: from the
  // right edge, Grandpa stood off a 4:3 screen while his line was read.
  addBg("4_bg", "cc", 1.2, 1, 12);
  h1 = add(*bg, "4_h1", "lt", 1, 1660, 210, 1);
  // Bip rolls along the workbench and stops with both wheels on it.
  j.tween(h1, 6, {{props::x(h1), 1515}}, Ease::EaseOut);
  // Sad Bip, then winged Bip: they take over while line 8 is read (changeMoods).
  h3 = add(*bg, "4_h3", "lt", 1, 1515, 210, 0);
  h2 = add(*bg, "4_h2", "lt", 1, 1372, 123, 0);

  o1 = add(*bg, "4_o1", "lt", 1, 920, 469, 0);
  j.delayedCall([this] { blinkO1(); }, 2, key("blinkO1"));
  ftr_array.push_back("blinkO1");
  o2 = add(*bg, "4_o2", "19,38", 1, 1075, 561, 1);
  rotateO2();
  ftr_array.push_back("rotateO2");
  o3 = add(*bg, "4_o3", "19,38", 1, 722, 552, 1);
  rotateO3();
  ftr_array.push_back("rotateO3");
  e1 = add(*bg, "4_e1", "cc", 1, 920, 220);
  eye1();
  ftr_array.push_back("eye1");
  e2 = add(*bg, "4_e2", "cc", 1, 1033, 222);
  eye2();
  ftr_array.push_back("eye2");
}

void ViewBook2::blinkO1() {
  if (!o1) return;
  double to = o1->alpha() < 0.5 ? m.random().randRange(6, 10) / 10 : m.random().randRange(0, 4) / 10;
  m.juggler().tween(o1, m.random().randRange(1, 7) / 10, {{props::alpha(o1), to}})->setOnComplete([this] {
    blinkO1();
  });
}

void ViewBook2::wobble(std::shared_ptr<engine::Image>& part, int maxDegrees, int minTenths, int maxTenths,
                       void (ViewBook2::*again)()) {
  if (!part) return;
  // The bounds of the swing back run downwards, as the story was drawn: from -2 to
  // -(maxDegrees - 1) degrees.
  double degrees = MK::rad2deg(part->rotation()) < 0 ? m.random().randRange(0, maxDegrees)
                                                     : m.random().randRange(-1, -maxDegrees);
  m.juggler()
      .tween(part, m.random().randRange(minTenths, maxTenths) / 10,
             {{props::rotation(part), MK::deg2rad(degrees)}}, Ease::EaseInOut)
      ->setOnComplete([this, again] { (this->*again)(); });
}

void ViewBook2::rotateO2() {
  wobble(o2, 35, 5, 10, &ViewBook2::rotateO2);
}

void ViewBook2::rotateO3() {
  wobble(o3, 25, 5, 10, &ViewBook2::rotateO3);
}

void ViewBook2::wander(std::shared_ptr<engine::Image>& eye, int minX, int maxX, void (ViewBook2::*again)()) {
  if (!eye) return;
  m.juggler()
      .tween(eye, m.random().randRange(5, 10) / 10,
             {{props::x(eye), m.random().randRange(minX, maxX)},
              {props::y(eye), m.random().randRange(200, 240)}},
             Ease::EaseInOut)
      ->setOnComplete([this, again] { (this->*again)(); });
}

void ViewBook2::eye1() {
  wander(e1, 900, 940, &ViewBook2::eye1);
}

void ViewBook2::eye2() {
  wander(e2, 1010, 1050, &ViewBook2::eye2);
}

void ViewBook2::scene5() {
  auto& j = m.juggler();
  addBg("5_bg", "cb", 1.3, 1, 10);
  r1 = add(*bg, "5_r1", "lt", 1, 511, 670, 0);
  j.delayedCall([this] { s5light1(); }, 1, key("s5light1"));
  ftri_array.push_back("s5light1");
  r2 = add(*bg, "5_r2", "lt", 1, 1497, 712, 0);
  j.delayedCall([this] { s5light2(); }, 1, key("s5light2"));
  ftri_array.push_back("s5light2");
  e4 = add(*bg, "5_e4", "156,1", 1, 1354, 404);
  rotateE4();
  ftr_array.push_back("rotateE4");

  e1 = add(*bg, "5_e1", "lt", 1, 773, 735, 1);
  // Teddy looks up: his head tips back a little on his neck, never off it.
  j.tween(e1, 1, {{props::x(e1), 773 - 1}, {props::y(e1), 735 - 3}}, Ease::EaseOut)->setDelay(12);
  e2 = add(*bg, "5_e2", "lt", 1, 1263, 799, 1);
  j.tween(e2, 1, {{props::y(e2), 799 - 8}}, Ease::EaseOut)->setDelay(11.5);
  e3 = add(*bg, "5_e3", "lt", 1, 1445, 814, 1);
  j.tween(e3, 1, {{props::x(e3), 1445 + 2}, {props::y(e3), 814 - 20}}, Ease::EaseOut)->setDelay(11);

  o1 = add(*bg, "5_o1", "291,592", 0, 492, 435, 1);
  j.tween(o1, 7, {{props::scale(o1), 1}}, Ease::EaseOut)->setDelay(2);
  j.tween(o1, 5.5, {{props::alpha(o1), 0}, {props::scale(o1), 0.3}})->setDelay(12.5);
  o2 = add(*bg, "5_o2", "207,476", 0, 767, 588, 1);
  j.tween(o2, 6, {{props::scale(o2), 1}}, Ease::EaseOut)->setDelay(3);
  j.tween(o2, 6, {{props::alpha(o2), 0}, {props::scale(o2), 0.3}})->setDelay(12);
  o3 = add(*bg, "5_o3", "150,335", 0, 980, 779, 1);
  j.tween(o3, 5, {{props::scale(o3), 1}}, Ease::EaseOut)->setDelay(4);
  j.tween(o3, 6.5, {{props::alpha(o3), 0}, {props::scale(o3), 0.3}})->setDelay(11.5);

  h2 = add(*bg, "5_h2", "lt", 1, 340, 228, 0);
  j.tween(h2, 1, {{props::alpha(h2), 1}})->setDelay(16.5);

  // Bip flies in from the right over the roofs while his line is read, hovers among the
  // balloons, and at last flies away to the right, facing forwards.
  h1 = add(*this, "5_h1", "rc", 1, 0, 0, 1);
  float w = pictureWidth(*h1);
  h1->setScaleX(-0.6f);
  h1->setScaleY(0.6f);
  h1->setPosition(static_cast<float>(endX()) + w, 520);
  j.tween(
      h1, 4,
      {{props::scaleX(h1), -1}, {props::scaleY(h1), 1}, {props::x(h1), centerX() + 200}, {props::y(h1), 300}},
      Ease::EaseOut);
  std::weak_ptr<engine::Image> flyer = h1;
  j.tween(h1, 5, {{props::scale(h1), 0.5}, {props::x(h1), endX() + w}, {props::y(h1), 700}})
      ->setDelay(14)
      .setOnStart([flyer] {
        if (auto image = flyer.lock()) image->setScale(1);
      });
}

void ViewBook2::blinkSelf(std::shared_ptr<engine::Image>& light, void (ViewBook2::*again)()) {
  if (!light) return;
  double to = light->alpha() < 0.5 ? 1 : 0;
  m.juggler()
      .tween(light, m.random().randRange(3, 5) / 10, {{props::alpha(light), to}})
      ->setOnComplete([this, again] { (this->*again)(); });
}

void ViewBook2::s5light1() {
  blinkSelf(r1, &ViewBook2::s5light1);
}

void ViewBook2::s5light2() {
  blinkSelf(r2, &ViewBook2::s5light2);
}

void ViewBook2::rotateE4() {
  wobble(e4, 25, 8, 12, &ViewBook2::rotateE4);
}

void ViewBook2::scene6() {
  auto& j = m.juggler();
  addBg("6_bg", "cc", 1.3, 1, 7);
  o1 = add(*this, "6_o1", "69,13", 1, 0, 0, 0);
  h1 = add(*this, "4_h2", "lb", 1, 1200, 420, 1);
  h1->setScaleX(-0.8f);
  h1->setScaleY(0.8f);
  o1Fade_ = 0;
  followH1();
  // The fade-in runs on its own field so that the fading by height cannot swallow it.
  auto self2 = std::static_pointer_cast<ViewBook2>(self());
  j.tween(o1, 0.5, {{props::field(self2, &ViewBook2::o1Fade_), 1}})->setDelay(2).setOnUpdate([this] {
    followH1();
  });
  j.tween(h1, 6, {{props::scaleX(h1), -0.6}, {props::scaleY(h1), 0.6}, {props::y(h1), 1080}}, Ease::EaseOut)
      ->setDelay(1)
      .setOnUpdate([this] { followH1(); });

  o2 = add(*bg, "6_o2", "lt", 1, 1396, 385);
  j.tween(o2, 8, {{props::y(o2), 385 + 24}}, Ease::EaseOut)->setDelay(2);
  o3 = add(*bg, "6_o3", "123,193", 1, 1388, 695);
  // Teddy waits inside, behind the shut door, until his line (runOutToHug).
  o4 = add(*bg, "6_o4", "150,326", 0.55, 1388, 690, 0);
}

// "Teddy ran out to hug him": the door swings open, Teddy runs from it across the grass to where
// Bip has landed and stands against his side, his arms round him, while the line is read.
void ViewBook2::runOutToHug() {
  if (!o3 || !o4) return;
  auto& j = m.juggler();
  j.tween(o3, 0.8, {{props::rotation(o3), MK::deg2rad(-45)}}, Ease::EaseOut);
  j.tween(o3, 1.5, {{props::rotation(o3), 0}}, Ease::EaseInOut)->setDelay(3.5);
  j.tween(o4, 0.3, {{props::alpha(o4), 1}})->setDelay(0.5);
  // Bip lands with his right side towards the house, at x 1200 (his picture's edge) on the
  // canvas bottom: Teddy's open arms end across it.
  const double hugX = 1190, hugY = 1076;
  std::weak_ptr<engine::Image> runner = o4;
  j.tween(o4, 1.8, {{props::x(o4), hugX}, {props::y(o4), hugY}, {props::scale(o4), 0.85}}, Ease::EaseInOut)
      ->setDelay(0.9)
      .setOnStart([this, runner] {
        auto image = runner.lock();
        if (!image || image != o4) return;
        // Out of the house he runs in front of Bip, so his arms lie over him; above the black
        // layer he must not take the touches that pause the story. The picture keeps its place
        // on screen as it changes layers: the house's layer has settled at scale 1 by now.
        addChild(image);
        image->setTouchable(false);
      });
}

void ViewBook2::followH1() {
  if (!h1 || !o1) return;
  double s = h1->scaleY();
  double y = h1->y();
  o1->setPosition(static_cast<float>(h1->x() - 499 * s), static_cast<float>(y - 261 * s));
  o1->setScale(static_cast<float>(MK::valueEquivalent(y, 500, 1080, 1, 0.2)));
  o1->setAlpha(static_cast<float>(o1Fade_ * MK::valueEquivalent(y, 900, 1080, 1, 0)));
}

}  // namespace pb
