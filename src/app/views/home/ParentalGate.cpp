// Building the gate, drawing its question and answering taps and keys.
#include "app/views/home/ParentalGate.h"

#include <algorithm>

#include "app/Main.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/Txt.h"
#include "app/utils/App.h"
#include "app/utils/Audio.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/PanelBack.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {
// The digit grid: rows and columns 200 apart, the first row's centres 130 below the question,
// and a button reaching 90 below its centre; so the grid reaches 620 below the question.
constexpr double kGridStep = 200, kFirstRowBelow = 130, kButtonReach = 90;
constexpr double kGridReach = kFirstRowBelow + 2 * kGridStep + kButtonReach;
// At the smallest scale, 0.6, the grid still takes 372 units below the question.
constexpr double kBottomMargin = 20, kMinGridScale = 0.6;
}  // namespace

ParentalGate::ParentalGate(Main& main) : m(main) {
  setName("pg");
  qBg = std::make_shared<engine::Quad>(static_cast<float>(m.sWidth()), static_cast<float>(m.sHeight()), 0);
  qBg->setAlpha(0.95f);
  addChild(qBg);
  // One handler serves the back, voice and digit buttons; btnHandler() tells them apart by name.
  auto handler = [this](const BtnEvent& e) { btnHandler(&e); };

  btnBack = home::panelBackButton(m, -4, handler);
  addChild(btnBack);

  // The voice button and the digits share one record.
  auto options = std::make_shared<BtnOptions>(-4);
  options->setTSize(48);
  options->setTColor(0);
  options->setTWidth(100);
  options->setTHeight(100);
  options->setTTop(40);
  options->setBgMultiplerCenter(0);
  btnVoice =
      std::make_shared<Btn>(&m, std::vector<std::string>{"btnAsk", "", "btn3", "btnVoice"}, handler, options);
  btnVoice->alignPivot();
  addChild(btnVoice);

  int width = static_cast<int>(m.sWidth() * 0.8);
  t1 = std::make_shared<Txt>(m.rt().stage, m.tpText("askParents"), 48, 0xFFFFFF, width, -1, "", "center");
  t2 = std::make_shared<Txt>(m.rt().stage, m.tpText("tapToContinue") + ":", 32, 0xEEEEEE, width, -1, "",
                             "center");
  // Starts empty: the number words are filled in by setRand() when the gate opens.
  t3 = std::make_shared<Txt>(m.rt().stage, "", 42, 0xEEEEEE, width, -1, "", "center");
  for (auto& t : {t1, t2, t3}) {
    t->setTouchable(false);
    addChild(t);
  }
  for (int digit = 1; digit <= 9; ++digit) {
    auto d = std::to_string(digit);
    // The last string is the button's name, such as "nr5", from which btnHandler() reads the
    // digit.
    auto b = std::make_shared<Btn>(&m, std::vector<std::string>{"", d, "btn3", "nr" + d}, handler, options);
    b->alignPivot();
    numbers_array.push_back(b);
    addChild(b);
  }
  // Has to come after the texts and all nine digits exist, because it places every one of them.
  layout();
  setVisible(false);
}

ParentalGate::~ParentalGate() = default;

// Works from top to bottom, each item placed from the one above it, so the order of these steps
// matters: the height of a text must be known before the next is set.
void ParentalGate::layout() {
  float cx = static_cast<float>(m.sWidth() / 2.0);
  bool portrait = m.orientation() == 0;
  btnVoice->setPosition(cx, btnBack->y() + (portrait ? 200.f : 100.f));
  for (auto& t : {t1, t2, t3}) {
    t->alignPivot(0.5f, 0);
    t->setX(cx);
  }
  t1->setY(btnVoice->y() + (portrait ? 100.f : 80.f));
  t2->setY(t1->y() + t1->height() + 20);
  t3->setY(t2->y() + t2->height() + 20);
  // The digits start below the question as tall as the language sets it (Arabic script is
  // larger), and the grid shrinks where the screen is too short for it at full size.
  double questionBottom = t3->y() + t3->height();
  double room = m.sHeight() - kBottomMargin - questionBottom;
  // With a stage 1000 high and the question ending at 500, room is 480 and k is 480 / 620, about
  // 0.77; the first row's centres then lie about 101 below the question. The same k scales the
  // buttons and the distances between them.
  double k = std::clamp(room / kGridReach, kMinGridScale, 1.0);
  double firstRow = questionBottom + kFirstRowBelow * k;
  for (int i = 0; i < 9; ++i) {
    auto& b = numbers_array[static_cast<std::size_t>(i)];
    b->setScale(static_cast<float>(k));
    // The index gives the cell: digit 6 is index 5, so column offset 1 (right) and row 1 (the
    // middle one).
    b->setPosition(cx + static_cast<float>((i % 3 - 1) * kGridStep * k),
                   static_cast<float>(firstRow + (i / 3) * kGridStep * k));
  }
}

std::string ParentalGate::numbersText() const {
  auto word = [this](int n) { return m.tpText("nr" + std::to_string(n)); };
  return word(quiz_.rand1) + ", " + word(quiz_.rand2) + ", " + word(quiz_.rand3);
}

void ParentalGate::setRand() {
  // The fixed texts are set again too, so that a language changed since the gate was built shows
  // here.
  t1->setText(m.tpText("askParents"));
  t2->setText(m.tpText("tapToContinue") + ":");
  quiz_.setRand(m.random());
  t3->setText(numbersText());
  // The question's length follows the language.
  layout();
}

void ParentalGate::show(std::function<void()> rFunction) {
  setVisible(true);
  // Replaces the action of an earlier opening; setRand() then draws a new question, so an old
  // answer is of no use.
  _returnFunction = std::move(rFunction);
  setRand();
}

void ParentalGate::hide() {
  setVisible(false);
}

// Wrong and Passed both leave the gate, through the home view when that is the active one; a pass
// then also runs the guarded action.
void ParentalGate::answer(int digit, bool byTouch) {
  auto result = quiz_.answer(digit);
  if (result == GateQuiz::Answer::Wait) return;
  auto* home = m.content ? dynamic_cast<ViewHome*>(m.content->activeView()) : nullptr;
  if (home) {
    home->keyBackHandler(byTouch);
  } else {
    hide();
  }
  if (result == GateQuiz::Answer::Passed && _returnFunction) {
    // Runs a copy, so the function being executed stays alive even if the action opens the gate
    // again and replaces _returnFunction.
    auto action = _returnFunction;
    action();
  }
}

void ParentalGate::btnHandler(const BtnEvent* e, int nr) {
  if (e && e->type != Btn::TOUCH_UP) return;
  // A key press comes without an event; the name is then empty and the branches below decide by
  // `nr`.
  const std::string name = e ? e->targetName : "";
  if (e && name == "btnBack") {
    auto* home = m.content ? dynamic_cast<ViewHome*>(m.content->activeView()) : nullptr;
    if (home) {
      home->keyBackHandler(true);
    } else {
      hide();
    }
  } else if (name == "btnVoice" || (!e && nr == 1)) {
    if (m.audio) m.audio->file1("ask" + std::to_string(m.lng()));
  } else if (name.rfind("nr", 0) == 0 && name.size() >= 3) {
    // The third character is the digit: "nr7" gives 7.
    answer(name[2] - '0', true);
  } else if (!e && nr >= 2 && nr <= 10) {
    // Key numbers are one ahead of the digits, as 1 is the voice button: 2 means digit 1 and 10
    // means digit 9.
    answer(nr - 1, false);
  }
}

}  // namespace pb
