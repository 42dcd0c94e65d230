// Swing and flicker of the shelf lamps, on the engine scheduler.
#include "app/views/home/Lamp.h"

#include <string>

#include "app/MK.h"
#include "app/Main.h"
#include "app/views/home/Picture.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"

namespace pb {

Lamp::Lamp(Main& main, int nrLamp) : m(main), _nr(nrLamp) {
  setName("lamp" + std::to_string(nrLamp));
  setTouchable(false);
  // Body and light are independent, so either pointer can stay null: lamp 2 has a body without a
  // light, lamps 0, 4, 5 and 6 a light without a body.
  if (hasBody(nrLamp)) {
    _iLamp = home::picture(m, "lamp" + std::to_string(nrLamp), 0.5f, 0);
    addChild(_iLamp);
  }
  if (hasLight(nrLamp)) {
    _iLampOn = home::picture(m, "lamp" + std::to_string(nrLamp) + "on", 0.5f, 0);
    _iLampOn->setY(lightY(nrLamp));
    addChild(_iLampOn);
  }
}

Lamp::~Lamp() {
  // Tweens hold their targets weakly, but the re-arming callbacks capture this lamp.
  m.juggler().removeTweens(static_cast<const void*>(this));
  // The light is a tween target of its own, so removing the lamp's tweens does not cover the
  // flicker.
  if (_iLampOn) m.juggler().removeTweens(static_cast<const void*>(_iLampOn.get()));
}

bool Lamp::hasBody(int nr) {
  return nr >= 1 && nr <= 3;
}

bool Lamp::hasLight(int nr) {
  return nr >= 0 && nr <= 6 && nr != 2;
}

float Lamp::lightY(int nr) {
  if (nr == 1) return 389;
  if (nr == 3) return 133;
  return 0;
}

double Lamp::swingAmplitude(double duration) {
  // A swing of 3.5 seconds gives 4 degrees: longer swings reach further.
  return 3 + 2 * (duration - 3);
}

double Lamp::swingTarget(double currentDegrees, double amplitude) {
  // A lamp hanging straight, at 0, counts as not negative and so starts towards the negative side.
  return currentDegrees < 0 ? amplitude : -amplitude;
}

void Lamp::anim() {
  double d = m.random().randRange(30, 40) / 10;
  double target = swingTarget(MK::rad2deg(rotation()), swingAmplitude(d));
  // The lamp must already be owned by a shared_ptr when this is called, so it cannot start from
  // the constructor.
  auto self = shared_from_this();
  m.juggler()
      .tween(self, d, {{engine::props::rotation(self), MK::deg2rad(target)}}, engine::Ease::EaseInOut)
      ->setOnComplete([this] { anim(); });
}

void Lamp::animLight() {
  if (!_iLampOn) return;
  // Duration, delay and brightness are drawn anew for each flicker, so the light keeps no fixed
  // rhythm.
  double duration = m.random().randRange(3, 5) / 20;
  double delay = m.random().randRange(1, 10) / 20;
  double target = m.random().randRange(3, 10) / 10;
  std::shared_ptr<engine::DisplayObject> light = _iLampOn;
  m.juggler()
      .tween(light, duration, {{engine::props::alpha(light), target}})
      ->setDelay(delay)
      .setOnComplete([this] { animLight(); });
}

void Lamp::animStop() {
  // Removing the tweens also drops their completion callbacks, which would otherwise start the
  // next swing or flicker.
  m.juggler().removeTweens(std::weak_ptr<void>(shared_from_this()));
  if (_iLampOn) m.juggler().removeTweens(std::weak_ptr<void>(_iLampOn));
}

}  // namespace pb
