// The parental gate's question: three different numbers, and only the right three in a row pass.
#include <gtest/gtest.h>

#include "app/utils/RandomSource.h"
#include "app/views/home/GateQuiz.h"

namespace pb {
namespace {

using Answer = GateQuiz::Answer;

TEST(GateQuiz, NumbersAreThreeDifferentDigits) {
  RandomSource random(7);
  GateQuiz q;
  // Many draws from a fixed seed make a repeated digit or a 0 likely to show, and in the same way
  // on each run.
  for (int i = 0; i < 2000; ++i) {
    q.setRand(random);
    for (int n : {q.rand1, q.rand2, q.rand3}) {
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 9);
    }
    ASSERT_NE(q.rand1, q.rand2);
    ASSERT_NE(q.rand1, q.rand3);
    ASSERT_NE(q.rand2, q.rand3);
    ASSERT_EQ(q.currentRand, 1);
  }
}

TEST(GateQuiz, OnlyTheThirdRightDigitPasses) {
  GateQuiz q;
  q.rand1 = 4, q.rand2 = 7, q.rand3 = 1;
  EXPECT_EQ(q.answer(4), Answer::Wait);
  EXPECT_EQ(q.answer(7), Answer::Wait);
  EXPECT_EQ(q.answer(1), Answer::Passed);
}

TEST(GateQuiz, RightDigitsInAnotherOrderFailAtTheFirstOutOfPlace) {
  GateQuiz q;
  q.rand1 = 4, q.rand2 = 7, q.rand3 = 1;
  EXPECT_EQ(q.answer(7), Answer::Wrong);
  // Set back by hand so that the second try starts at the first digit: 4 fits, then 1 fails
  // because 7 is due.
  q.currentRand = 1;
  EXPECT_EQ(q.answer(4), Answer::Wait);
  EXPECT_EQ(q.answer(1), Answer::Wrong);
}

TEST(GateQuiz, NewNumbersExpectTheFirstAgain) {
  RandomSource random(3);
  GateQuiz q;
  q.setRand(random);
  EXPECT_EQ(q.answer(q.rand1), Answer::Wait);
  // One digit was already accepted, so without a reset the new question would begin at its second
  // number.
  q.setRand(random);
  EXPECT_EQ(q.currentRand, 1);
  EXPECT_EQ(q.expected(), q.rand1);
}

}  // namespace
}  // namespace pb
