// The random source: the range formula every decoration relies on, seeded repeats, and one
// source per application.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "app/Main.h"
#include "app/utils/RandomSource.h"
#include "runtime/host/Services.h"

namespace pb {
namespace {

TEST(RandomSource, RandRangeIncludesBothBoundsAndNothingElse) {
  RandomSource random(1);
  std::set<double> seen;
  for (int i = 0; i < 2000; ++i) {
    double r = random.randRange(1, 7);
    ASSERT_EQ(r, std::floor(r));
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 7);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 7u);

  // Descending bounds give the numbers strictly between them.
  std::set<double> between;
  for (int i = 0; i < 5000; ++i) between.insert(random.randRange(-1, -35));
  EXPECT_EQ(*between.begin(), -34);
  EXPECT_EQ(*between.rbegin(), -2);
  EXPECT_EQ(between.size(), 33u);

  for (int i = 0; i < 100; ++i) ASSERT_EQ(random.randRange(4, 4), 4);
  // Callers divide the draw to get fractions; that must not be an integer division.
  double fraction = random.randRange(1, 7) / 10;
  EXPECT_GT(fraction, 0.05);
  EXPECT_LT(fraction, 0.75);
  EXPECT_EQ(random.randInt(-3, -3), -3);
}

TEST(RandomSource, SeededDrawsRepeat) {
  RandomSource random;
  auto draw = [&random] {
    std::vector<double> v;
    for (int i = 0; i < 50; ++i) v.push_back(random.randRange(0, 1000));
    return v;
  };
  random.seed(42);
  auto first = draw();
  random.seed(42);
  EXPECT_EQ(draw(), first);
  random.seed(43);
  EXPECT_NE(draw(), first);
}

// Two applications in one process, each started with its own --seed: the draws of one leave
// the other's sequence as it would be alone, so a scripted run repeats beside another.
TEST(RandomSource, EachApplicationDrawsFromItsOwnSeededSource) {
  runtime::Services first, second;
  first.options.seed = 7;
  second.options.seed = 8;
  Main a(first), b(second);
  RandomSource aloneWith7(7), aloneWith8(8);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(a.random().randRange(0, 1000), aloneWith7.randRange(0, 1000)) << i;
    ASSERT_EQ(b.random().randRange(0, 1000), aloneWith8.randRange(0, 1000)) << i;
    ASSERT_EQ(b.random().randRange(0, 1000), aloneWith8.randRange(0, 1000)) << i;
  }
}

}  // namespace
}  // namespace pb
