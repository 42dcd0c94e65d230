// Drawing and checking the gate's three numbers.
#include "app/views/home/GateQuiz.h"

#include "app/utils/RandomSource.h"

namespace pb {

void GateQuiz::setRand(RandomSource& random) {
  rand1 = random.randInt(1, 9);
  // Draws again until the number differs from the first, since a repeated number would make the
  // order of taps ambiguous.
  do {
    rand2 = random.randInt(1, 9);
  } while (rand2 == rand1);
  do {
    rand3 = random.randInt(1, 9);
  } while (rand3 == rand1 || rand3 == rand2);
  currentRand = 1;
}

int GateQuiz::expected() const {
  return currentRand == 1 ? rand1 : currentRand == 2 ? rand2 : rand3;
}

// With 4, 7, 2 drawn, tapping 4, 7, 2 gives Wait, Wait, Passed. A wrong digit leaves currentRand
// unchanged; setRand() puts it back to 1.
GateQuiz::Answer GateQuiz::answer(int digit) {
  if (digit != expected()) return Answer::Wrong;
  if (currentRand == 3) {
    currentRand = 1;
    return Answer::Passed;
  }
  ++currentRand;
  return Answer::Wait;
}

}  // namespace pb
