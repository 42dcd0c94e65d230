// Book 1, "Myszka": a little mouse, a glowing stone, a storm and a rainbow in seven scenes.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook1 : public ViewBook {
 public:
  explicit ViewBook1(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

  // The looping effects of scenes 3, 5 and 6; each does nothing once its slot is empty.
  void blinkStone();
  void blinkStorm();
  void jumpMouse();
  void flyOwl();
  void shakeJez();

 private:
  void changeMoods(int lineNumber);
  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
  void scene7();
};

}  // namespace pb
