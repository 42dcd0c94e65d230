// Book 5, "Lisek": a little fox and his walk in eight scenes.
#pragma once

#include "app/views/ViewBook.h"
#include "engine/anim/TweenProperty.h"

namespace pb {

class ViewBook5 : public ViewBook {
 public:
  explicit ViewBook5(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

  // Parts that follow their leader at every update of its tween; each does nothing once a slot
  // is empty.
  void f3e1();
  void f11_1();
  // Scene 6: the trembling pose stops and fades when the next pose comes in.
  void f6h2();

 private:
  // A tween that runs back and forth forever in legs of `leg` seconds.
  void sway(const engine::TweenProperty& property, const std::shared_ptr<engine::Image>& image, double to,
            double leg);

  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
  void scene7();
  void meetMummy();
  void sunGoesDown();
  void scene8();
};

}  // namespace pb
