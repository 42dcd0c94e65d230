// Book 7: its pictures, script, title and the background of every scene.
#include "app/views/ViewBook7.h"

#include "app/Main.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace pb {

ViewBook7::ViewBook7(Main& main) : ViewBook(main, "book7") {
  titleColor = 0x2FA4FF;
  musicTrack = "book6";
  for (const char* picture :
       {"1_bg.jpg", "1_bg2.jpg", "1_h1.png", "1_e1.png",  "2_bg.jpg", "2_h1.png",  "2_e1.jpg",
        "2_e2.jpg", "2_e3.jpg",  "2_r1.png", "2_r2.png",  "3_bg.jpg", "3_bg2.jpg", "3_h1.png",
        "3_h2.png", "3_e1.png",  "4_bg.jpg", "4_bg3.jpg", "4_h1.png", "4_h2.png",  "4_h3.png",
        "4_e1.png", "4_e2.png",  "4_o1.png", "4_o2.png",  "5_bg.jpg", "6_bg.jpg",  "6_o1.jpg",
        "6_o2.png", "6_e2.png",  "6_e3.jpg", "6_e4.png",  "7_bg.jpg", "7_o1.png",  "7_o2.png",
        "7_e1.png", "7_e2.png",  "8_bg.jpg", "8_h1.png",  "9_bg.jpg", "9_h2.png"}) {
    img_array.push_back(std::string("content/book7/") + picture);
  }
  keep_array.push_back("2_bg");
  keep_array.push_back("4_h2");
  keep_array.push_back("4_h3");
  keep_array.push_back("4_e1");
  keep_array.push_back("3_h1");
  prepareSub();
}

void ViewBook7::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{3, "lt"}, {4, "lt"}, {7, "t"}, {9, "t"}, {10, "t"}, {12, "l"}};
  appendScript();
}

void ViewBook7::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("Rycerz", 5.5, 600);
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
    case 8:
      scene8();
      break;
    case 9:
      scene9();
      break;
    default:
      break;
  }
}

void ViewBook7::scene1() {
  addBg("1_bg", "rt", 1, 1.1, 5);
  addBg2("1_bg2", "rc", 1, 1.2, 4, 9, 1);
}

void ViewBook7::scene2() {
  addBg("2_bg", "rt", 1, 1.1, 19);
  cue(2, "book6/thunder", 1, 6);
  cue(2, "book6/thunder", 1, 7);
}

void ViewBook7::scene3() {
  addBg("3_bg", "cc", 1.1, 1, 10);
  addBg2("3_bg2", "cc", 1.1, 1, 8, 9, 1);
}

void ViewBook7::scene4() {
  addBg("4_bg", "lb", 1, 1.1, 8);
  addBg2("2_bg", "lc", 1, 1.2, 7, 6, 1);
  // The kept scene-2 picture, mirrored in place so that it still covers the same area.
  iBg2->setScaleX(-1);
  iBg2->setX(iBg2->texture() ? iBg2->texture()->width() : 0);
  addBg3("4_bg3", "lc", 1.1, 1, 12, 7, 1);
  cue(2, "book7/wolf", 1, 16);
}

void ViewBook7::scene5() {
  addBg("5_bg", "ct", 1, 1.1, 7);
}

void ViewBook7::scene6() {
  addBg("6_bg", "lt", 1.1, 1, 14);
  cue(2, "book7/break", 1, 5);
}

void ViewBook7::scene7() {
  addBg("7_bg", "rc", 1.2, 1, 11);
  cue(2, "book7/fireball", 1, 4);
}

void ViewBook7::scene8() {
  addBg("8_bg", "cb", 1.2, 1, 9);
}

void ViewBook7::scene9() {
  addBg("9_bg", "cb", 1.2, 1, 11);
}

}  // namespace pb
