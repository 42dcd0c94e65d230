// Book 4: its pictures, script and title; its scenes are staged in ViewBook4Scenes.cpp.
#include "app/views/ViewBook4.h"

#include <algorithm>

#include "app/Main.h"
#include "app/books/ScriptEntry.h"

namespace pb {

ViewBook4::ViewBook4(Main& main) : ViewBook(main, "book4") {
  titleColor = 0x47FF2E;
  for (const char* picture :
       {"1_bg.jpg", "1_h1.png", "1_h2.png", "1_h3.png", "1_h4.png", "1_o1.png", "1_o2.png",
        "1_e1.png", "2_bg.jpg", "2_h1.png", "2_e1.png", "2_e2.png", "2_h2.png", "3_bg.jpg",
        "3_h2.png", "3_e1.jpg", "4_bg.jpg", "4_o1.png", "4_o2.png", "4_o3.png", "4_h1.png",
        "5_bg.jpg", "5_o1.jpg", "5_e1.png", "5_e2.png", "6_bg.jpg", "6_e1.png", "6_e2.png",
        "6_e3.png", "6_e4.png", "6_h2.png", "6_r1.png", "6_r2.png", "7_bg.jpg", "7_o1.png",
        "7_h1.png", "7_h2.png", "7_h3.png", "7_h4.png", "7_e1.png", "7_e2.png"}) {
    img_array.push_back(std::string("content/book4/") + picture);
  }
  keep_array.push_back("4_h1");
  keep_array.push_back("4_o2");
  keep_array.push_back("4_o2");
  prepareSub();
}

void ViewBook4::prepareSub() {
  ViewBook::prepareSub();
  align_array = {{2, "t"}, {3, "lt"}, {4, "lt"}, {6, "t"}, {7, "t"}, {9, "t"}};
  appendScript();
}

void ViewBook4::playScene(int lineNumber) {
  ViewBook::playScene(lineNumber);
  if (lineNumber == 0) {
    stageTitle("AdasMaja", 5.5, 800);
    return;
  }
  static constexpr void (ViewBook4::*scenes[])() = {
      &ViewBook4::scene1, &ViewBook4::scene2, &ViewBook4::scene3, &ViewBook4::scene4,
      &ViewBook4::scene5, &ViewBook4::scene6, &ViewBook4::scene7};
  stageSceneAt(lineNumber, *this, scenes);
  if (lineNumber == 3 && currentScene() == 1) liftKite();
  if (lineNumber == 7 && currentScene() == 4) jumpOntoKite();
  if (lineNumber == 11 && currentScene() == 7) flyKiteOff();
  changeMoods(lineNumber);
}

// Faces that change with what is read: they follow the lines, whatever the language's pace.
void ViewBook4::changeMoods(int lineNumber) {
  // "Whoosh!": the children stare after the kite the wind lifts.
  if (lineNumber == 3 && currentScene() == 1) {
    fadeInOver(h1, h3, 0.3);
    fadeInOver(h2, h4, 0.3);
  }
  // "...and went home to sleep": sleepy on the way home. Where a language joins the last two
  // lines, in the second half of the joined one.
  bool lastLine = lineNumber == 12 || (lineNumber == 11 && !readsLine(12));
  if (lastLine && currentScene() == 7) {
    double delay = lineNumber == 12 ? 0.5 : 3.5;
    fadeInOver(h1, r1, delay, 1);
    fadeInOver(h2, r2, delay, 1);
  }
}

bool ViewBook4::readsLine(int number) const {
  return std::any_of(sub_array.begin(), sub_array.end(), [number](const std::string& entry) {
    ScriptEntry e = ScriptEntry::parse(entry);
    return e.kind == ScriptEntry::Kind::Line && e.number == number;
  });
}

}  // namespace pb
