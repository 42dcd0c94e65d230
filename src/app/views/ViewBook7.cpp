// Book 7: its pictures, script and title; the scenes are staged in ViewBook7Scenes.cpp.
#include "app/views/ViewBook7.h"

#include "app/Main.h"

namespace pb {

ViewBook7::ViewBook7(Main& main) : ViewBook(main, "book7") {
  titleColor = 0x2FA4FF;
  musicTrack = "book6";
  for (const char* picture :
       {"1_bg.jpg", "1_bg2.jpg", "1_h1.png",  "1_e1.png", "2_bg.jpg",  "2_h1.png", "2_e1.jpg", "2_e2.jpg",
        "2_e3.jpg", "2_r1.png",  "2_r2.png",  "3_bg.jpg", "3_bg2.jpg", "3_h1.png", "3_h2.png", "3_h3.png",
        "3_e1.png", "4_bg.jpg",  "4_bg3.jpg", "4_h1.png", "4_h2.png",  "4_h3.png", "4_h4.png", "4_e1.png",
        "4_e2.png", "4_o1.png",  "4_o2.png",  "5_bg.jpg", "6_bg.jpg",  "6_h1.jpg", "6_o1.jpg", "6_o2.png",
        "6_e2.png", "6_e3.jpg",  "6_e4.png",  "7_bg.jpg", "7_o1.png",  "7_o2.png", "7_e1.png", "7_e2.png",
        "8_bg.jpg", "8_h1.png",  "8_h2.png",  "9_bg.jpg", "9_bg2.jpg", "9_h1.jpg", "9_h2.png"}) {
    img_array.push_back(std::string("content/book7/") + picture);
  }
  // Later scenes reuse these, so unloadTx must skip them: 2_bg returns in scene 4, 4_h2 in 5, 4_h3
  // and 4_e1 in 6, 3_h1 in 9. Names carry no extension, matching textureName.
  keep_array.push_back("2_bg");
  keep_array.push_back("4_h2");
  keep_array.push_back("4_h3");
  keep_array.push_back("4_e1");
  keep_array.push_back("3_h1");
  prepareSub();
}

void ViewBook7::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{3, "lt"}, {4, "lt"}, {5, "t"},  {6, "t"}, {7, "t"},
                 {9, "t"},  {10, "t"}, {12, "l"}, {16, "t"}};
  appendScript();
}

void ViewBook7::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Rycerz", 5.5, 600);
    return;
  }
  static constexpr void (ViewBook7::*scenes[])() = {
      &ViewBook7::scene1, &ViewBook7::scene2, &ViewBook7::scene3, &ViewBook7::scene4, &ViewBook7::scene5,
      &ViewBook7::scene6, &ViewBook7::scene7, &ViewBook7::scene8, &ViewBook7::scene9};
  stageSceneAt(lineNumber, *this, scenes);
  // The wolf comes with the line that tells of him.
  if (lineNumber == 7 && currentScene() == 3) wolfComesOut();
  // The scene check matters because wolfHowls dereferences bg3, which scene4 creates.
  if (lineNumber == 10 && currentScene() == 4) wolfHowls();
  if (lineNumber == 17 && currentScene() == 9) winterEvening();
}

}  // namespace pb
