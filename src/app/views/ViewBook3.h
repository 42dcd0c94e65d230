// Book 3, "Kangurek": a young kangaroo hopping through six scenes.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook3 : public ViewBook {
 public:
  explicit ViewBook3(Main& main);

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
