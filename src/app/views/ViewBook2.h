// Book 2, "Robot": a little robot and its lamps, eyes and wheels in six scenes.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook2 : public ViewBook {
 public:
  explicit ViewBook2(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

 private:
  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
};

}  // namespace pb
