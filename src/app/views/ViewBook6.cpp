// Book 6: its pictures, script and title; the scenes are staged in ViewBook6Scenes.cpp.
#include "app/views/ViewBook6.h"

#include "app/Main.h"

namespace pb {

ViewBook6::ViewBook6(Main& main) : ViewBook(main, "book6") {
  titleColor = 0xFFE401;
  for (const char* picture :
       {"1_bg.jpg", "1_h1.png", "1_h3.png", "1_h2.jpg", "1_e1.png", "2_bg.jpg", "2_o1.png", "3_bg.jpg",
        "3_e1.jpg", "3_e2.jpg", "3_e3.jpg", "3_o1.png", "4_bg.jpg", "4_o1.png", "4_o2.png", "4_o3.png",
        "4_o4.png", "4_h1.png", "4_h2.png", "4_h3.png", "4_e2.png", "5_bg.jpg", "5_h1.png", "5_h2.png",
        "5_h3.jpg", "5_o1.png", "5_e1.jpg", "5_e2.png", "5_r1.jpg", "5_r2.jpg", "6_bg.jpg", "6_e1.png",
        "6_h1.jpg", "6_h2.png", "6_h3.png", "7_bg.jpg", "7_h1.jpg", "7_o1.png", "7_e1.png", "7_e2.png",
        "7_e3.png", "7_r1.png", "7_r2.png"}) {
    img_array.push_back(std::string("content/book6/") + picture);
  }
  // One entry for each later scene that stages the storm overlay again: scene 3 brings it in,
  // scenes 4 and 5 reuse it.
  keep_array.push_back("3_o1");
  keep_array.push_back("3_o1");
  prepareSub();
}

void ViewBook6::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{3, "t"}, {4, "t"}, {5, "t"}, {6, "t"}, {8, "t"}, {9, "t"}, {11, "rt"}};
  appendScript();
}

void ViewBook6::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Olbrzym", 5, 400);
    return;
  }
  static constexpr void (ViewBook6::*scenes[])() = {
      &ViewBook6::scene1, &ViewBook6::scene2, &ViewBook6::scene3, &ViewBook6::scene4,
      &ViewBook6::scene5, &ViewBook6::scene6, &ViewBook6::scene7};
  stageSceneAt(lineNumber, *this, scenes);
  // `openTheWindow` turns whatever is in `e1`, testing only that it isn't empty. In scene 6 that
  // is the shutter, but in scene 4 the same slot holds the storm overlay, hence the scene check.
  if (lineNumber == 11 && currentScene() == 6) openTheWindow();
}

}  // namespace pb
