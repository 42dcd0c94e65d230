// Book 4, "AdasMaja": two children and their day in seven scenes.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook4 : public ViewBook {
 public:
  explicit ViewBook4(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

  // Vertical offsets of the two followers of scene 7, tweened as fields of the view.
  int e1y = 136;
  int e2y = 161;

 private:
  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
  void scene7();
};

}  // namespace pb
