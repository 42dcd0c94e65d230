// Book 3, "Kangurek": a young kangaroo hopping through six scenes.
#pragma once

#include "app/views/ViewBook.h"
#include "engine/anim/Ease.h"

namespace pb {

class ViewBook3 : public ViewBook {
 public:
  explicit ViewBook3(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

  // The looping effects; each does nothing once its image slot is empty.
  void f31();   // scene 2: the jitter along a diagonal
  void f32();   // scene 2: the flicker
  void f7e1();  // scene 4: the two wobbling parts, both deciding by `e1`
  void f7e2();
  void f7o1();   // scene 4: brings both wobbles to rest once `o1` has flattened
  void f10o1();  // scene 5: the two parts riding along with `o1`
  void f12e1();  // scene 6: three wobbles deciding by `e1`, and a tremble
  void f12e2();
  void f12e4();
  void f12o1();

  // Scene 4: how much closer the birds' line is seen, the birds' own scale and the height of the
  // cake's top above its foot, in its picture's pixels.
  static constexpr double kCloseUp = 1.6, kBirdScale = 1.4, kCakeTop = 470;
  // Scene 5: where Kip kicks from, and where the ball lies on the engine's roof: its left edge
  // from the engine's, its top above the canvas bottom.
  static constexpr double kKickX = 1100, kBallOnEngine = 79, kBallAboveEngine = 428;

 private:
  void changeMoods(int lineNumber);
  // A rotation over `minTenths` to `maxTenths` tenths of a second to a random angle of the
  // other sign than `e1`'s: 0 to `upDegrees`, or from -1 towards `downDegrees`.
  void wobble(std::shared_ptr<engine::Image>& part, int minTenths, int maxTenths, int upDegrees,
              int downDegrees, engine::Ease ease, void (ViewBook3::*again)());

  // Start positions remembered for the jitter and the tremble.
  double f31x0_ = 0, f31y0_ = 0, f12y0_ = 0;

  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void peckTheCake();
  void perchBirds();
  void rollInTheBall();
  void scene5();
  void kickTheBall();
  void scene6();
  void giveTheBallBack();
};

}  // namespace pb
