// Book 7, "Rycerz": a knight, a wolf and a dragon's fireball in nine scenes, on up to three background
// layers.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook7 : public ViewBook {
 public:
  explicit ViewBook7(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

  // Parts that follow their leader at every update of its tween (scene 2, 3, 4, 4 and 6); each
  // does nothing once a slot is empty.
  void f2e3();
  void f3e1();
  void f5e2();
  void f5e1();
  void f6e1();
  // Scene 7: one more turn of the fireball, at every update of any of its tweens.
  void f7o2();

 private:
  // Puts `part` at the leader's position plus the offsets times the leader's scale, and gives it
  // both scale factors of the leader, so a mirrored leader mirrors the part too.
  static void follow(const std::shared_ptr<engine::Image>& part, const std::shared_ptr<engine::Image>& leader,
                     double dx, double dy);

  void scene1();
  void scene2();
  void scene3();
  // Scene 3, line 7: Leo goes on and the night forest comes in with the wolf.
  void wolfComesOut();
  void scene4();
  void scene5();
  void scene6();
  void scene7();
  void scene8();
  void scene9();
  void winterEvening();
  void wolfHowls();
};

}  // namespace pb
