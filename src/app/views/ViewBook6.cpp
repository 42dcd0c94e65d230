// Book 6: its pictures, script, title and the background of every scene.
#include "app/views/ViewBook6.h"

#include "app/Main.h"

namespace pb {

ViewBook6::ViewBook6(Main& main) : ViewBook(main, "book6") {
  titleColor = 0xFFE401;
  for (const char* picture :
       {"1_bg.jpg", "1_h1.png", "1_h2.jpg", "1_e1.png", "2_bg.jpg", "2_o1.png", "3_bg.jpg", "3_e1.jpg",
        "3_e2.jpg", "3_e3.jpg", "3_o1.png", "4_bg.jpg", "4_o1.png", "4_o2.png", "4_o3.png", "4_o4.png",
        "4_h1.png", "4_e2.png", "5_bg.jpg", "5_h1.png", "5_h2.png", "5_h3.jpg", "5_o1.png", "5_e1.jpg",
        "5_e2.png", "5_r1.jpg", "5_r2.jpg", "6_bg.jpg", "6_e1.png", "6_h1.jpg", "7_bg.jpg", "7_o1.png",
        "7_e1.png", "7_e2.png", "7_e3.png", "7_r1.png", "7_r2.png"}) {
    img_array.push_back(std::string("content/book6/") + picture);
  }
  keep_array.push_back("3_o1");
  keep_array.push_back("3_o1");
  prepareSub();
}

void ViewBook6::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{3, "c"}, {4, "t"}, {5, "t"}, {10, "t"}, {11, "rt"}};
  appendScript();
}

void ViewBook6::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Olbrzym", 5, 400);
    return;
  }
  if (lineNumber < 1 || lineNumber != firstLineOfScene(currentScene())) return;
  switch (currentScene()) {
    case 1:
      scene1();
      break;
    case 2:
      scene2();
      break;
    case 3:
      scene3();
      break;
    case 4:
      scene4();
      break;
    case 5:
      scene5();
      break;
    case 6:
      scene6();
      break;
    case 7:
      scene7();
      break;
    default:
      break;
  }
}

void ViewBook6::scene1() {
  addBg("1_bg", "cc", 1.1, 1, 14);
}

void ViewBook6::scene2() {
  addBg("2_bg", "ct", 1.3, 1, 10);
}

void ViewBook6::scene3() {
  addBg("3_bg", "cb", 1.2, 1, 14);
  cue(2, "book1/storm", 0.7, 3);
}

void ViewBook6::scene4() {
  addBg("4_bg", "rb", 1.2, 1, 11);
  cue(2, "book1/storm", 0.4, 2);
}

void ViewBook6::scene5() {
  addBg("5_bg", "rt", 1.1, 1, 14);
  cue(2, "book6/stone", 1, 4.9);
  // The two lightnings go with their scene: a scene change cancels them.
  for (double at : {10.0, 13.5}) {
    cue(2, "book6/thunder", 1, at, "f5r1");
    cue(3, "book6/thunder", 1, at + 0.5, "f5r1");
  }
  ftri_array.push_back("f5r1");
}

void ViewBook6::scene6() {
  addBg("6_bg", "lt", 1.2, 1, 14);
}

void ViewBook6::scene7() {
  addBg("7_bg", "rb", 1.2, 1, 11);
}

}  // namespace pb
