// Book 6, "Olbrzym": a giant, a storm, lightning and thunder in seven scenes.
#pragma once

#include "app/views/ViewBook.h"
#include "engine/anim/TweenProperty.h"

namespace pb {

class ViewBook6 : public ViewBook {
 public:
  explicit ViewBook6(Main& main);

  void prepareSub() override;
  void playScene(int lineNumber) override;

  // The flicker of the storm overlay, in the slot each scene keeps it in; re-armed at completion.
  void f3o1();
  void f4e1();
  void f5e3();
  // Scene 5, once the giant has arrived: the throw, the shake, the stone and two lightnings.
  void f5h1();
  // One lightning: two pictures flash in turn, with thunder.
  void f5r1();
  // Scene 7: the part that rides on the rising object.
  void f7e1();

 private:
  std::shared_ptr<engine::Image> addStormOverlay();
  void flicker(std::shared_ptr<engine::Image>& slot, void (ViewBook6::*again)());
  // Six short moves of the whole view around where it stands, from 2 s to 2.7 s.
  void shakeView();
  void flash(const std::shared_ptr<engine::Image>& image, double after);
  void sway(const engine::TweenProperty& property, const std::shared_ptr<engine::Image>& image, double to,
            double leg);

  void scene1();
  void scene2();
  void scene3();
  void scene4();
  void scene5();
  void scene6();
  void openTheWindow();
  void scene7();
};

}  // namespace pb
