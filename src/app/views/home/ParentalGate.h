// The parental gate: a full-screen question in front of every action that leaves the
// application. It names three numbers as words of the current language and shows digits, so a
// reader is needed; the guarded action runs only after the third right digit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/home/GateQuiz.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace pb {

class Main;
class Btn;
class Txt;
struct BtnEvent;

class ParentalGate : public engine::DisplayObjectContainer {
 public:
  explicit ParentalGate(Main& main);
  ~ParentalGate() override;

  Main& m;
  std::shared_ptr<engine::Quad> qBg;
  std::shared_ptr<Btn> btnBack, btnVoice;
  std::shared_ptr<Txt> t1, t2, t3;
  // Digits 1 to 9 at index 0 to 8.
  std::vector<std::shared_ptr<Btn>> numbers_array;

  // Opens with new numbers; `rFunction` runs after a right answer.
  void show(std::function<void()> rFunction);
  // What a right answer runs (so a rebuilt screen can open the gate for the same action).
  const std::function<void()>& returnFunction() const { return _returnFunction; }
  void hide();
  // A touch event of the gate's buttons (only "up" counts), or a key: `nr` 1 the voice button,
  // 2 to 10 the digits 1 to 9.
  void btnHandler(const BtnEvent* e, int nr = 0);
  void setRand();

  int rand1() const { return quiz_.rand1; }
  int rand2() const { return quiz_.rand2; }
  int rand3() const { return quiz_.rand3; }
  int currentRand() const { return quiz_.currentRand; }
  // The three number words joined as shown ("one, five, eight").
  std::string numbersText() const;

 private:
  void layout();
  void answer(int digit, bool byTouch);

  GateQuiz quiz_;
  std::function<void()> _returnFunction;
};

}  // namespace pb
