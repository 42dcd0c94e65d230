// The easing curves against values worked out by hand from their formulas.
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

namespace pb::engine {
namespace {

// Checks the easing curves in two ways: a table of curve, time and expected value run as one
// parameterized test per row, and a loop over the curves for what they share, namely both end
// points and a name that converts back to the same curve.
struct EaseCase {
  Ease ease;
  double t;
  double expected;
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, MatchesFormula) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-6) << easeName(c.ease) << " at " << c.t;
}

// EaseIn is t cubed, so 0.25 gives 0.015625, and EaseOut mirrors it: 1 - 0.75 cubed = 0.578125.
// The Back curves leave the range 0 to 1 on purpose, so results must not be clamped. The four
// EaseOutBounce times fall into its four arcs, one each; at 0.25 the first arc gives 7.5625 *
// 0.0625 = 0.47265625.
INSTANTIATE_TEST_SUITE_P(
    FixedPoints, EaseCurveTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3, 0.3}, EaseCase{Ease::EaseIn, 0.25, 0.015625},
        EaseCase{Ease::EaseIn, 0.75, 0.421875}, EaseCase{Ease::EaseOut, 0.25, 0.578125},
        EaseCase{Ease::EaseOut, 0.75, 0.984375}, EaseCase{Ease::EaseInOut, 0.25, 0.0625},
        EaseCase{Ease::EaseInOut, 0.5, 0.5}, EaseCase{Ease::EaseInOut, 0.75, 0.9375},
        EaseCase{Ease::EaseInBack, 0.25, -0.0641365625}, EaseCase{Ease::EaseInBack, 0.5, -0.0876975},
        EaseCase{Ease::EaseInBack, 0.75, 0.1825903125}, EaseCase{Ease::EaseOutBack, 0.25, 0.8174096875},
        EaseCase{Ease::EaseOutBack, 0.5, 1.0876975}, EaseCase{Ease::EaseOutBack, 0.75, 1.0641365625},
        EaseCase{Ease::EaseInOutBack, 0.25, -0.04384875}, EaseCase{Ease::EaseInOutBack, 0.5, 0.5},
        EaseCase{Ease::EaseInOutBack, 0.75, 1.04384875}, EaseCase{Ease::EaseOutBounce, 0.25, 0.47265625},
        EaseCase{Ease::EaseOutBounce, 0.5, 0.765625}, EaseCase{Ease::EaseOutBounce, 0.75, 0.97265625},
        EaseCase{Ease::EaseOutBounce, 0.95, 0.98453125}, EaseCase{Ease::EaseInBounce, 0.25, 0.02734375},
        EaseCase{Ease::EaseInBounce, 0.5, 0.234375}, EaseCase{Ease::EaseInBounce, 0.75, 0.52734375},
        EaseCase{Ease::EaseInOutBounce, 0.25, 0.1171875}, EaseCase{Ease::EaseInOutBounce, 0.75, 0.8828125}));

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasAName) {
  for (Ease e :
       {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::EaseInBack, Ease::EaseOutBack,
        Ease::EaseInOutBack, Ease::EaseInBounce, Ease::EaseOutBounce, Ease::EaseInOutBounce}) {
    EXPECT_NEAR(applyEase(e, 0), 0, 1e-9) << easeName(e);
    EXPECT_NEAR(applyEase(e, 1), 1, 1e-9) << easeName(e);
    EXPECT_EQ(easeFromName(easeName(e)), e);
  }
  // An unknown name must give an empty result rather than some default curve.
  EXPECT_FALSE(easeFromName("easeSideways").has_value());
}

}  // namespace
}  // namespace pb::engine
