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

  // Scene 5: `h1` rides along with the moving `o2`, taking its scale and opacity.
  void f5h1();
  // Scene 6: the two parts that the jumping `h2` carries, and its jump every 3 s.
  void f6align();
  void f6jump();
  // Scene 7: the two parts that follow the two characters, offset by `e1y` and `e2y`.
  void f7e1();

 private:
  void changeMoods(int lineNumber);
  void liftKite();
  void flyKiteOff();
  void jumpOntoKite();
  // Whether this language's script has a line of that number.
  bool readsLine(int number) const;
  // A rotation from `fromDegrees` to `toDegrees` and back forever, in legs of `leg` seconds.
  void sway(const std::shared_ptr<engine::Image>& part, double fromDegrees, double toDegrees, double leg);

  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
  void scene7();
};

}  // namespace pb
