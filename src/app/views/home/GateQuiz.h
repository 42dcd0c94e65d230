// The question of the parental gate: three different numbers from 1 to 9 to be tapped in
// order. Only the third right digit in a row passes; any wrong digit fails at once.
#pragma once

namespace pb {

class RandomSource;

class GateQuiz {
 public:
  enum class Answer { Wait, Wrong, Passed };

  // Draws three new different numbers and expects the first again.
  void setRand(RandomSource& random);
  // Takes one tapped digit.
  Answer answer(int digit);
  // The number expected next.
  int expected() const;

  int rand1 = 1, rand2 = 2, rand3 = 3;
  // Which of the three is expected next: 1, 2 or 3.
  int currentRand = 1;
};

}  // namespace pb
