// Book 5: its pictures, script and title; the scenes are staged in ViewBook5Scenes.cpp.
#include "app/views/ViewBook5.h"

#include "app/Main.h"

namespace pb {

// The scenes refer to these pictures by bare name, without folder or extension: `1_bg` in `scene1`
// is `content/book5/1_bg.jpg` here.
ViewBook5::ViewBook5(Main& main) : ViewBook(main, "book5") {
  titleColor = 0xFF4E25;
  for (const char* picture :
       {"1_bg.jpg", "1_h1.png", "1_h2.png", "1_o1.png", "2_bg.jpg", "2_bg2.jpg", "2_h1.png",
        "3_bg.jpg", "3_h1.png", "3_h2.png", "3_h3.png", "3_o1.png", "3_e1.png",  "4_bg.jpg",
        "4_o1.png", "4_o2.png", "4_e1.png", "4_e2.png", "4_e3.png", "4_e4.png",  "5_bg.jpg",
        "5_h1.png", "5_h2.png", "5_h3.png", "5_o1.png", "5_h4.png", "5_e1.png",  "6_bg.jpg",
        "6_o1.png", "6_h1.png", "6_h2.png", "6_h3.png", "7_bg.jpg", "7_h1.jpg",  "7_e1.png",
        "7_o1.png", "8_bg.jpg", "8_e1.png", "8_e2.png", "8_h1.png", "8_h2.png"}) {
    img_array.push_back(std::string("content/book5/") + picture);
  }
  // Both pictures are staged in two scenes running: `1_h1` in scenes 1 and 2, `5_h2` in scenes 5
  // and 6.
  keep_array.push_back("1_h1");
  keep_array.push_back("5_h2");
  // Called from the constructor, this runs this class's `prepareSub`, even for an object of a
  // derived class.
  prepareSub();
}

void ViewBook5::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{1, "t"},   {2, "t"},   {3, "l"},   {4, "l"},  {5, "t"},  {6, "t"},  {7, "t"},
                 {8, "rt"},  {9, "rt"},  {10, "rt"}, {11, "t"}, {12, "t"}, {13, "t"}, {14, "lt"},
                 {15, "lt"}, {16, "rt"}, {17, "rt"}, {18, "t"}, {19, "t"}, {20, "t"}};
  appendScript();
}

void ViewBook5::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Lisek", 5.6, 800);
    return;
  }
  static constexpr void (ViewBook5::*scenes[])() = {
      &ViewBook5::scene1, &ViewBook5::scene2, &ViewBook5::scene3, &ViewBook5::scene4,
      &ViewBook5::scene5, &ViewBook5::scene6, &ViewBook5::scene7, &ViewBook5::scene8};
  stageSceneAt(lineNumber, *this, scenes);
  // These cues act on what the scene has just put on stage, so they come after `stageSceneAt`. The
  // scene check matters because slots are shared: `meetMummy` fades in whatever `h1` holds, which
  // is Mummy Bunny only in scene 6.
  if (lineNumber == 15 && currentScene() == 6) meetMummy();
  if (lineNumber == 17 && currentScene() == 7) sunGoesDown();
}

}  // namespace pb
