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

 private:
  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
  void scene7();
  void scene8();
  void scene9();
};

}  // namespace pb
