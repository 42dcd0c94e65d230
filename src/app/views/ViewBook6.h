// Book 6, "Olbrzym": a giant, a storm, lightning and thunder in seven scenes.
#pragma once

#include "app/views/ViewBook.h"

namespace pb {

class ViewBook6 : public ViewBook {
 public:
  explicit ViewBook6(Main& main);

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
};

}  // namespace pb
