// Book 2, "Robot": a little robot and its lamps, eyes and wheels in six scenes.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook2 : public ViewBook {
 public:
  explicit ViewBook2(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

  // The looping effects; each does nothing once its image slot is empty.
  void blinkLight1();  // scene 1: the four lamps, all switching by the state of `o1`
  void blinkLight2();
  void blinkLight3();
  void blinkLight4();
  void blinkO1();   // scene 4: flicker of the screen
  void rotateO2();  // scene 4: the two wobbling antennas
  void rotateO3();
  void eye1();  // scene 4: the two wandering eyes
  void eye2();
  void s5light1();  // scene 5: the two window lights
  void s5light2();
  void rotateE4();  // scene 5: the wobbling part
  // Scene 6: puts `o1` where the descending `h1` holds it, sized and faded by its height.
  void followH1();

 private:
  void changeMoods(int lineNumber);
  // Opacity of the fade-in of scene 6's `o1`, combined with the fading by height.
  double o1Fade_ = 0;

  // One on-off step of a lamp, deciding by `o1`, that re-arms through `again`.
  void blinkLamp(std::shared_ptr<engine::Image>& lamp, void (ViewBook2::*again)());
  // A step of a light that switches by its own state.
  void blinkSelf(std::shared_ptr<engine::Image>& light, void (ViewBook2::*again)());
  // A rotation to a random angle of the other sign, up to `maxDegrees`, over `minTenths` to
  // `maxTenths` tenths of a second.
  void wobble(std::shared_ptr<engine::Image>& part, int maxDegrees, int minTenths, int maxTenths,
              void (ViewBook2::*again)());
  void wander(std::shared_ptr<engine::Image>& eye, int minX, int maxX, void (ViewBook2::*again)());

  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
  void runOutToHug();
};

}  // namespace pb
