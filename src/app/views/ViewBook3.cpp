// Book 3: its pictures, script and title; its scenes are staged in ViewBook3Scenes.cpp.
#include "app/views/ViewBook3.h"

#include "app/Main.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace pb {

ViewBook3::ViewBook3(Main& main) : ViewBook(main, "book3") {
  titleColor = 0xFFA800;
  for (const char* picture :
       {"1_bg.jpg", "1_h1.png", "1_h2.png", "1_h3.png", "2_bg.jpg", "2_h1.png", "2_h2.png", "2_o1.png",
        "2_o2.png", "3_bg.jpg", "3_h1.png", "3_o1.png", "4_bg.jpg", "4_o1.png", "4_o2.png", "4_h1.png",
        "4_h2.png", "4_h3.png", "4_e1.png", "4_e2.png", "4_e3.png", "5_bg.jpg", "5_o1.png", "5_o2.png",
        "5_o3.png", "5_h1.png", "5_h2.png", "5_h3.png", "5_h4.png", "5_r1.png", "5_o4.png", "6_bg.jpg",
        "6_e1.png", "6_e2.png", "6_e3.png", "6_e4.png", "6_o1.png", "6_r1.png"}) {
    img_array.push_back(std::string("content/book3/") + picture);
  }
  prepareSub();
}

void ViewBook3::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{2, "t"}, {3, "t"}, {4, "t"},  {5, "t"},  {6, "t"},  {7, "t"},
                 {8, "t"}, {9, "t"}, {10, "t"}, {11, "t"}, {12, "t"}, {13, "t"}};
  appendScript();
}

void ViewBook3::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Kangurek", 5.5, 670);
    cue(2, "book3/s0", 0.2, 2.2);
    return;
  }
  static constexpr void (ViewBook3::*scenes[])() = {&ViewBook3::scene1, &ViewBook3::scene2,
                                                    &ViewBook3::scene3, &ViewBook3::scene4,
                                                    &ViewBook3::scene5, &ViewBook3::scene6};
  stageSceneAt(lineNumber, *this, scenes);
  changeMoods(lineNumber);
}

// Faces that change with what is read: they follow the lines, whatever the language's pace.
void ViewBook3::changeMoods(int lineNumber) {
  // "It was only the wind": the frightened friends are relieved.
  if (lineNumber == 4 && currentScene() == 2) fadeInOver(h1, h2, 0.8);
  if (lineNumber == 8 && currentScene() == 4) peckTheCake();
  if (lineNumber == 9 && currentScene() == 4) rollInTheBall();
  if (lineNumber == 12 && currentScene() == 6) giveTheBallBack();
  // "Then everyone went home, tired and happy": Kip grows sleepy. The patch is part of the
  // picture under it, so nothing is left to hide.
  if (lineNumber == 13 && currentScene() == 6 && r1)
    m.juggler().tween(r1, 1.5, {{engine::props::alpha(r1), 1}})->setDelay(1);
}

}  // namespace pb
