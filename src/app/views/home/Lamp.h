// A lamp hanging from the shelf: a body that swings about its hanging point and a light that
// flickers, each present only for some of the seven lamps; both re-arm until stopped.
#pragma once

#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace pb {

class Main;

class Lamp : public engine::DisplayObjectContainer {
 public:
  Lamp(Main& main, int nrLamp);
  ~Lamp() override;

  Main& m;

  // Starts swinging: each swing crosses to the other side and starts the next one.
  void anim();
  // Starts the flicker; nothing for a lamp without a light.
  void animLight();
  // Stops swing and flicker where they are.
  void animStop();

  int nr() const { return _nr; }
  const std::shared_ptr<engine::Image>& iLamp() const { return _iLamp; }
  const std::shared_ptr<engine::Image>& iLampOn() const { return _iLampOn; }

  // The lamp table: which lamps have a body and a light, and where the light hangs.
  static bool hasBody(int nr);
  static bool hasLight(int nr);
  static float lightY(int nr);
  // Degrees of a swing lasting `duration` seconds (3.0 to 4.0): 3 for the shortest, 5 for the longest.
  static double swingAmplitude(double duration);
  // The next swing's angle (degrees): to the other side of the current one, negative first.
  static double swingTarget(double currentDegrees, double amplitude);

 private:
  int _nr;
  std::shared_ptr<engine::Image> _iLamp, _iLampOn;
};

}  // namespace pb
