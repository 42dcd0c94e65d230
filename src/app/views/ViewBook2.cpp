// Book 2: its pictures, script and title; its scenes are staged in ViewBook2Scenes.cpp.
#include "app/views/ViewBook2.h"

#include "app/Main.h"

namespace pb {

ViewBook2::ViewBook2(Main& main) : ViewBook(main, "book2") {
  titleColor = 0xC1EEFF;
  for (const char* picture :
       {"1_bg.jpg", "1_o1.png", "1_o2.png", "1_o3.png", "1_o4.png", "2_bg.jpg", "2_h1.png", "2_h2.png",
        "2_h3.png", "2_o1.png", "2_o2.png", "2_o3.png", "2_o4.png", "3_bg.jpg", "3_o1.png", "3_o2.png",
        "3_o3.png", "3_h1.png", "3_h2.png", "4_bg.jpg", "4_o2.png", "4_o3.png", "4_o1.jpg", "4_e1.png",
        "4_e2.png", "4_h1.png", "4_h2.png", "4_h3.png", "5_bg.jpg", "5_h1.png", "5_e1.png", "5_e2.png",
        "5_e3.png", "5_o1.png", "5_o2.png", "5_o3.png", "5_r1.jpg", "5_r2.jpg", "5_e4.png", "5_h2.png",
        "6_bg.jpg", "6_o1.png", "6_o2.png", "6_o3.png", "6_o4.png"}) {
    img_array.push_back(std::string("content/book2/") + picture);
  }
  keep_array.push_back("4_h2");
  prepareSub();
}

void ViewBook2::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{1, "lt"}, {2, "lt"}, {4, "t"}, {5, "t"}, {6, "t"}, {10, "t"}, {12, "t"}};
  appendScript();
}

void ViewBook2::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Robot", 6, 650);
    cue(2, "book2/s0", 0.2, 2.2);
    return;
  }
  static constexpr void (ViewBook2::*scenes[])() = {&ViewBook2::scene1, &ViewBook2::scene2,
                                                    &ViewBook2::scene3, &ViewBook2::scene4,
                                                    &ViewBook2::scene5, &ViewBook2::scene6};
  stageSceneAt(lineNumber, *this, scenes);
  changeMoods(lineNumber);
}

// Faces that change with what is read: they follow the lines, whatever the language's pace.
void ViewBook2::changeMoods(int lineNumber) {
  if (lineNumber == 12 && currentScene() == 6) runOutToHug();
  if (lineNumber != 8 || currentScene() != 4) return;
  // "Clank!": the first wings fail and Bip is sad, until Grandpa Machine gives him light ones.
  fadeInOver(h1, h3, 3.5);
  fadeInOver(h3, h2, 7.5, 2);
}

}  // namespace pb
