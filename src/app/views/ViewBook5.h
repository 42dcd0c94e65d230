// Book 5, "Lisek": a little fox and his walk in eight scenes.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook5 : public ViewBook {
 public:
  explicit ViewBook5(Main& main);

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
};

}  // namespace pb
