// The scheduler's rules: repeats, carried-over time, reversing, the order of completion and
// re-adding, adds and removals during an advance, ids, keys, time scale and released targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"

namespace pb::engine {
namespace {

// A plain numeric value a tween can act on.
struct Value {
  double v = 0;
  // An integer target, to see how fractional tween results are stored.
  int whole = 0;
};

// Tweens v to the given end and returns the tween, already added to the juggler. Progress is
// linear here: from 0 to 10 in 1 s, v is 2.5 after 0.25 s.
std::shared_ptr<Tween> valueTween(Juggler& j, const std::shared_ptr<Value>& target, double duration,
                                  double end) {
  return j.tween(target, duration, {{props::field(target, &Value::v), end}});
}

TEST(JugglerTest, RepeatCountZeroRunsForever) {
  Juggler j;
  auto target = std::make_shared<Value>();
  auto t = valueTween(j, target, 1.0, 10);
  t->setRepeatCount(0);
  int repeats = 0;
  t->setOnRepeat([&] { ++repeats; });
  for (int i = 0; i < 1000; ++i) j.advanceTime(0.1);
  EXPECT_TRUE(j.contains(t.get()));
  EXPECT_FALSE(t->isComplete());
  // 100 s make 100 cycles, but 0.1 has no exact binary form, so the summed steps may stop just
  // short of the last boundary.
  EXPECT_GE(repeats, 99);
}

// Time past the end of a cycle goes into the next one; reversing plays every second cycle backwards.
TEST(JugglerTest, RepeatedTweenCarriesTimeAndReverses) {
  struct Step {
    double advance;
    double forward;   // value without reverse
    double reversed;  // value with reverse
  };
  // The advances add up to 0.25, 1.25, 2.25 and 3 s. At 1.25 s the second cycle is a quarter
  // through: 2.5 forwards, 7.5 backwards. The third cycle runs forwards in both cases, so both end
  // at 10.
  const std::vector<Step> steps = {{0.25, 2.5, 2.5}, {1.0, 2.5, 7.5}, {1.0, 2.5, 2.5}, {0.75, 10, 10}};
  for (bool reverse : {false, true}) {
    Juggler j;
    auto target = std::make_shared<Value>();
    auto t = valueTween(j, target, 1.0, 10);
    t->setRepeatCount(3).setReverse(reverse);
    for (const Step& s : steps) {
      j.advanceTime(s.advance);
      EXPECT_NEAR(target->v, reverse ? s.reversed : s.forward, 1e-9) << "reverse " << reverse;
    }
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(j.size(), 0);
  }
}

TEST(JugglerTest, TwoReversedCyclesEndAtTheStartValue) {
  Juggler j;
  auto target = std::make_shared<Value>();
  // A start other than 0 shows that the way back ends at the value found here, not at zero.
  target->v = 4;
  valueTween(j, target, 0.5, 8)->setRepeatCount(2).setReverse(true);
  j.advanceTime(0.6);
  // 0.1 s of a 0.5 s cycle is a fifth of the 4 units between 4 and 8, so v has come down by 0.8.
  EXPECT_NEAR(target->v, 8 - 0.8, 1e-9);  // 0.1 s into the backward cycle
  j.advanceTime(5);
  EXPECT_NEAR(target->v, 4, 1e-9);
}

TEST(JugglerTest, FinishedTweenLeavesBeforeOnCompleteAndMayBeAddedAgain) {
  Juggler j;
  auto target = std::make_shared<Value>();
  auto t = valueTween(j, target, 1.0, 10);
  int completions = 0;
  // Starts as true so that the check below also fails if the callback never runs.
  bool containedDuringCallback = true;
  t->setOnComplete([&] {
    ++completions;
    containedDuringCallback = j.contains(t.get()) || j.containsTweens(target);
    // Only the first completion restarts the tween; otherwise it would be added again each time it
    // ended.
    if (completions == 1) {
      target->v = 0;
      // A finished tween has to be rewound before it is added, or it would have no cycles left to
      // play.
      t->reset();
      j.add(t);
    }
  });
  // Half a second is left over after the end, yet the tween added again gets none of it.
  j.advanceTime(1.5);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(containedDuringCallback);
  EXPECT_TRUE(j.contains(t.get()));
  EXPECT_EQ(target->v, 0);  // re-added during the advance: waits for the next one
  j.advanceTime(0.5);
  EXPECT_NEAR(target->v, 5, 1e-9);
  j.advanceTime(0.5);
  EXPECT_EQ(completions, 2);
  t->setOnComplete(nullptr);
}

TEST(JugglerTest, ObjectsAddedDuringAnAdvanceStartOnTheNextOne) {
  Juggler j;
  std::vector<std::string> calls;
  j.delayedCall(
      [&] {
        calls.push_back("first");
        // With no delay it is due at once, and the advance still has 0.9 s to spare, but it must
        // wait for the next advance.
        j.delayedCall([&] { calls.push_back("added"); }, 0);
      },
      0.1);
  j.advanceTime(1.0);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  j.advanceTime(0.01);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(JugglerTest, RemovalDuringAnAdvanceIsSafe) {
  Juggler j;
  std::vector<std::string> calls;
  // Declared before the callbacks, which capture them by reference and read them only during the
  // advance, when both ids have been filled in.
  AnimationId later = 0, self = 0;
  self = j.delayedCall(
      [&] {
        calls.push_back("a");
        // The call is due in this same advance but comes later in order, so removing it now must
        // still prevent it.
        EXPECT_TRUE(j.removeByID(later));
        EXPECT_FALSE(j.removeByID(self));  // already out: it left before being called
      },
      0.1);
  later = j.delayedCall([&] { calls.push_back("b"); }, 0.1);
  // The purge also drops the call added after it, although that one is due in the same advance.
  j.delayedCall([&] { j.purge(); }, 0.1);
  j.delayedCall([&] { calls.push_back("after purge"); }, 0.1);
  j.advanceTime(0.2);
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  EXPECT_EQ(j.size(), 0);
}

TEST(JugglerTest, IdsAreNeverReused) {
  Juggler engine, free;
  std::vector<AnimationId> ids;
  for (int i = 0; i < 50; ++i) {
    // The ids alternate between two jugglers and each is removed at once, so the rising order
    // below shows that they share one sequence and that freed ids do not come back.
    AnimationId id = (i % 2 ? engine : free).delayedCall([] {}, 1);
    ids.push_back(id);
    (i % 2 ? engine : free).removeByID(id);
  }
  for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
  AnimationId live = engine.delayedCall([] {}, 1);
  // An id kept after its call has gone must not cancel a newer call.
  EXPECT_FALSE(engine.removeByID(ids.back()));
  EXPECT_TRUE(engine.containsID(live));
}

TEST(JugglerTest, DelayedCallCancelledByKeyFromAnotherCallback) {
  Juggler j;
  int owner = 0;
  std::vector<std::string> calls;
  j.delayedCall([&] { calls.push_back("blink"); }, 1.0, {&owner, "blinkStone"});
  j.delayedCall([&] { calls.push_back("blink again"); }, 1.0, {&owner, "blinkStone"});
  j.delayedCall([&] { calls.push_back("storm"); }, 1.0, {&owner, "blinkStorm"});
  j.delayedCall(
      [&] {
        calls.push_back("cancel");
        // A key is an owner with a name: both calls under this key go, while "blinkStorm" of the
        // same owner stays.
        j.removeDelayedCalls({&owner, "blinkStone"});
      },
      0.5);
  // The first step reaches the cancelling call at 0.5 s; the second passes 1.0 s, when the others
  // would be due.
  j.advanceTime(0.6);
  j.advanceTime(0.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "storm"}));
}

TEST(JugglerTest, RemoveAllTakesEverythingOfOneOwner) {
  Juggler j;
  int owner = 0, other = 0;
  auto target = std::make_shared<Value>();
  valueTween(j, target, 1, 1)->setKey({&owner, "fade"});
  j.delayedCall([] {}, 1, {&owner, "a"});
  j.delayedCall([] {}, 1, {&owner, "b"});
  j.delayedCall([] {}, 1, {&other, "a"});
  // Counts the tween and both delayed calls of this owner; the other owner's call stays although
  // its name is also "a".
  EXPECT_EQ(j.removeAll(&owner), 3);
  EXPECT_EQ(j.size(), 1);
}

TEST(JugglerTest, TimeScaleStretchesAndPausesTime) {
  Juggler j;
  auto target = std::make_shared<Value>();
  valueTween(j, target, 1.0, 10);
  // At scale 0 the 5 s below count for nothing, and they are not made up once time runs again.
  j.setTimeScale(0);
  j.advanceTime(5);
  EXPECT_EQ(target->v, 0);
  j.setTimeScale(2);
  // 0.25 s at scale 2 is half of the tween's second.
  j.advanceTime(0.25);
  EXPECT_NEAR(target->v, 5, 1e-9);
}

TEST(JugglerTest, DelayReadsStartValuesWhenTheTweenStarts) {
  Juggler j;
  auto target = std::make_shared<Value>();
  bool started = false;
  auto t = valueTween(j, target, 1.0, 10);
  t->setDelay(1).setOnStart([&] { started = true; });
  j.advanceTime(0.5);
  target->v = 6;  // changed during the delay: the tween starts from here
  EXPECT_FALSE(started);
  j.advanceTime(1.0);
  EXPECT_TRUE(started);
  // 1.5 s less the delay of 1 s is half the duration, so v is halfway from 6 to 10. A start value
  // read at creation would have given 5.
  EXPECT_NEAR(target->v, 8, 1e-9);
}

TEST(JugglerTest, NextTweenStartsAfterTheFirstCompletes) {
  Juggler j;
  auto target = std::make_shared<Value>();
  auto first = valueTween(j, target, 1.0, 10);
  auto second = std::make_shared<Tween>(target, 1.0);
  second->animate(props::field(target, &Value::v), 0);
  // The second tween is not added by hand; the first brings it into the juggler on completing. Its
  // start value must be read then, as 10, because v was still 0 when it was created.
  first->setNextTween(second);
  j.advanceTime(1.0);
  EXPECT_EQ(target->v, 10);
  EXPECT_TRUE(j.contains(second.get()));
  j.advanceTime(0.5);
  EXPECT_NEAR(target->v, 5, 1e-9);
}

TEST(JugglerTest, IntegerFieldsAreRounded) {
  Juggler j;
  auto target = std::make_shared<Value>();
  target->whole = 136;
  int end = 120;  // a variable, not a literal: must still be accepted as an end value
  j.tween(target, 2.0, {{props::field(target, &Value::whole), end}});
  j.advanceTime(1.0);
  EXPECT_EQ(target->whole, 128);
  j.advanceTime(0.3);
  // Rounded to the nearest whole number; cutting off the fraction would give 125.
  EXPECT_EQ(target->whole, 126);  // 136 - 16 * 0.65 = 125.6
}

TEST(JugglerTest, TweenOfReleasedTargetStopsWithoutTouchingIt) {
  Juggler j;
  auto quad = std::make_shared<Quad>(10, 10);
  int updates = 0, completions = 0;
  auto t = j.tween(quad, 1.0, {{props::x(quad), 100}, {props::alpha(quad), 0}});
  t->setOnUpdate([&] { ++updates; }).setOnComplete([&] { ++completions; });
  j.advanceTime(0.5);
  EXPECT_EQ(updates, 1);
  // The test still holds the tween in t, so this also shows that a tween does not keep its target
  // alive.
  quad.reset();  // the only owner lets go
  j.advanceTime(0.1);
  j.advanceTime(1.0);
  // Well over the duration has passed, yet a released target brings neither another update nor a
  // completion.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(j.size(), 0);
}

TEST(JugglerTest, PropertyOfAnotherReleasedObjectStopsTheTweenToo) {
  Juggler j;
  auto leader = std::make_shared<Quad>(10, 10);
  auto follower = std::make_shared<Quad>(10, 10);
  // The tween's target is the leader but its property belongs to the follower, so losing the
  // follower alone must end it.
  j.tween(leader, 1.0, {{props::x(follower), 50}});
  follower.reset();
  j.advanceTime(0.5);
  EXPECT_EQ(j.size(), 0);
}

TEST(JugglerTest, RemoveTweensMatchesTheTargetWhateverPointerTypeNamesIt) {
  Juggler j;
  auto quad = std::make_shared<Quad>(10, 10);
  std::shared_ptr<DisplayObject> asBase = quad;
  j.tween(quad, 1.0, {{props::x(quad), 100}});
  // Same quad, named through a base pointer. Lookups go by the object, so the calls below find
  // both tweens through a base, a derived or a raw pointer.
  j.tween(asBase, 1.0, {{props::y(quad), 100}});
  auto other = std::make_shared<Quad>(1, 1);
  j.tween(other, 1.0, {{props::y(other), 100}});
  EXPECT_TRUE(j.containsTweens(asBase));
  EXPECT_EQ(j.removeTweens(quad), 2);
  EXPECT_FALSE(j.containsTweens(quad.get()));
  EXPECT_TRUE(j.containsTweens(other));
  j.advanceTime(1);
  EXPECT_EQ(quad->x(), 0);
}

TEST(JugglerTest, RepeatedDelayedCallCarriesTime) {
  Juggler j;
  int calls = 0;
  j.repeatCall([&] { ++calls; }, 0.25, 3);
  // Two intervals of 0.25 s fit into 0.6 s. The next 10 s would hold many more, but the count of 3
  // ends the calls.
  j.advanceTime(0.6);
  EXPECT_EQ(calls, 2);
  j.advanceTime(10);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(j.size(), 0);
}

TEST(JugglerTest, TweenOfNoDurationRepeatingForeverDoesNotHang) {
  Juggler j;
  auto target = std::make_shared<Value>();
  // Cycles of no length never use up the time carried over, so the advance must stop by itself.
  // The tween stays in the juggler, as it never completes.
  valueTween(j, target, 0, 1)->setRepeatCount(0);
  j.advanceTime(1.0);
  EXPECT_EQ(j.size(), 1);
}

TEST(JugglerTest, ResetTweenPlaysAllItsCyclesAgain) {
  Juggler j;
  auto target = std::make_shared<Value>();
  auto t = valueTween(j, target, 1.0, 10);
  t->setRepeatCount(2);
  j.advanceTime(2.0);
  ASSERT_TRUE(t->isComplete());
  t->reset();
  target->v = 0;
  j.add(t);
  // Lands halfway through the second cycle. If reset did not restore the repeat count, the tween
  // would already be complete.
  j.advanceTime(1.5);
  EXPECT_FALSE(t->isComplete());
  EXPECT_NEAR(target->v, 5, 1e-9);
}

// A tween that at its end stops other tweens and eases their objects back.
TEST(JugglerTest, CompletionMayStopTweensLaterInTheSameAdvance) {
  Juggler j;
  auto target = std::make_shared<Value>();
  auto wobbling = std::make_shared<Value>();
  auto first = valueTween(j, target, 1.0, 1);
  // Added after the first tween, so its turn in an advance comes later and the callback can still
  // stop it.
  valueTween(j, wobbling, 2.0, 100)->setRepeatCount(0).setReverse(true);
  first->setOnComplete([&] {
    EXPECT_EQ(j.removeTweens(wobbling), 1);
    j.tween(wobbling, 1.0, {{props::field(wobbling, &Value::v), 0}});
  });
  j.advanceTime(0.5);
  double before = wobbling->v;
  j.advanceTime(0.5);
  // Stays at 25, a quarter of the way to 100: the old tween is gone and the new one starts with
  // the next advance.
  EXPECT_EQ(wobbling->v, before);  // removed before its turn in this advance
  j.advanceTime(1.0);
  EXPECT_NEAR(wobbling->v, 0, 1e-9);
}

TEST(JugglerTest, TweenMayRemoveItselfFromItsUpdate) {
  Juggler j;
  auto target = std::make_shared<Value>();
  int completions = 0;
  auto t = valueTween(j, target, 1.0, 10);
  t->setOnUpdate([&] { j.removeTweens(target); }).setOnComplete([&] { ++completions; });
  // Long enough to finish the tween at once, so removal during the update must also hold back the
  // completion that would follow.
  j.advanceTime(2.0);
  EXPECT_EQ(j.size(), 0);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace pb::engine
