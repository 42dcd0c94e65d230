// A story of the test's own making on the real player: a script, two pictures and a record of
// what was staged when, so the sequencer's pace can be measured on the virtual clock.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/views/ViewBook.h"

namespace pb::test {

class TestBook : public ViewBook {
 public:
  TestBook(Main& main, std::vector<std::string> script, std::function<double()> clock)
      : ViewBook(main, "book9"), script_(std::move(script)), clock_(std::move(clock)) {
    img_array = {"content/book9/1_bg.jpg", "content/book9/1_h1.png"};
    prepareSub();
  }

  void prepareSub() override {
    ViewBook::prepareSub();
    align_array = {{1, "rt"}, {2, "l"}};
    sub_array = script_;
  }

  void playScene(int lineNumber) override {
    ViewBook::playScene(lineNumber);
    staged.emplace_back(lineNumber, clock_());
    if (lineNumber == 0) {
      stageTitle("Test", 2, 100);
    } else if (lineNumber > 0 && lineNumber == firstLineOfScene(currentScene())) {
      addBg("1_bg", "cc", 1.2, 1, 5);
      h1 = add(*bg, "1_h1", "lt", 1, 1, 1);
    }
  }

  // Line number (-1 for the end title) and clock time of every playScene call.
  std::vector<std::pair<int, double>> staged;

 private:
  std::vector<std::string> script_;
  std::function<double()> clock_;
};

}  // namespace pb::test
