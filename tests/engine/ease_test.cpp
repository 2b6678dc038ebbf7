// The 33 curves: end points, the in/out mirror, and values that give a wrong curve away.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween.hpp"

using sky::Ease;
using sky::tween::ease;

// Checks the easing functions from three sides: properties all or whole groups of them must have,
// single values worked out beforehand, and the lookup by name. The properties catch a broken
// shape, the single values catch a curve that is well formed but the wrong one. The tests turn
// plain integers into Ease values, so they depend on the numbering of the enum, which the last
// test pins at two points.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneButPunchReturnsToZero) {
    for (int i = 0; i < sky::kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(ease(e, 0), 0, 1e-6) << sky::tween::easeName(e);
        EXPECT_NEAR(ease(e, 1), e == Ease::punch ? 0 : 1, 1e-5) << sky::tween::easeName(e);
    }
}

TEST(Ease, OutCurvesMirrorTheirInCurvesAndInOutIsPointSymmetric) {
    // Groups of three: in, out, inOut (quad … circ, then bounce, back, elastic).
    const int groups[] = {0, 3, 6, 9, 12, 15, 18, 23, 26, 29};
    // Relies on the three variants having consecutive numbers. The numbers no group covers, such
    // as 21 for linear and 32 for punch, have no such variants to compare.
    for (int first : groups) {
        const auto in = static_cast<Ease>(first), out = static_cast<Ease>(first + 1), inOut = static_cast<Ease>(first + 2);
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.9f}) {
            // For the quadratic curves at 0.25, the in curve gives 0.5625 at 0.75, so the out
            // curve must give 0.4375.
            EXPECT_NEAR(ease(out, t), 1 - ease(in, 1 - t), 1e-5) << sky::tween::easeName(out) << " at " << t;
            // At t = 0.5 both sides are the same point, which forces the value there to be 0.5.
            EXPECT_NEAR(ease(inOut, t), 1 - ease(inOut, 1 - t), 1e-5) << sky::tween::easeName(inOut) << " at " << t;
        }
    }
}

TEST(Ease, KnownValues) {
    // The values follow from the formulas. For easeInOutQuart at 0.25 it is 8 * 0.25^4 = 0.03125,
    // for easeInCirc at 0.6 it is 1 - sqrt(1 - 0.36) = 0.2, and for easeInExpo at 0.5 it is 2^-5 =
    // 0.03125.
    const struct {
        Ease e;
        float t, value;
    } kKnown[] = {
        {Ease::easeOutBounce, 0.5f, 0.765625f},  {Ease::easeInQuad, 0.5f, 0.25f},
        {Ease::easeOutCubic, 0.5f, 0.875f},      {Ease::easeInOutQuart, 0.25f, 0.03125f},
        {Ease::easeInQuint, 0.5f, 0.03125f},     {Ease::easeInOutSine, 0.25f, 0.14644661f},
        {Ease::easeOutExpo, 0.5f, 0.96875f},     {Ease::easeInExpo, 0.5f, 0.03125f},
        {Ease::easeInCirc, 0.6f, 0.2f},          {Ease::linear, 0.3f, 0.3f},
        {Ease::easeInBack, 0.5f, -0.0876975f},   {Ease::easeOutBack, 0.5f, 1.0876975f},
        {Ease::easeInBounce, 0.5f, 0.234375f},   {Ease::easeOutElastic, 0.15f, 1.3535534f},
    };
    for (const auto& k : kKnown) EXPECT_NEAR(ease(k.e, k.t), k.value, 1e-5) << sky::tween::easeName(k.e) << " at " << k.t;
    // Back overshoots, elastic swings past the end, punch swings about zero and dies away.
    EXPECT_GT(ease(Ease::easeOutBack, 0.7f), 1);
    EXPECT_GT(ease(Ease::easeOutElastic, 0.1f), 1);
    EXPECT_GT(ease(Ease::punch, 0.05f), 0);
    EXPECT_LT(ease(Ease::punch, 0.2f), 0);
    // The sign at this point does not matter, only that the swing has shrunk to almost nothing.
    EXPECT_LT(std::fabs(ease(Ease::punch, 0.9f)), 0.01f);
}

TEST(Ease, NamesMatchNumbersWithoutRegardToCase) {
    EXPECT_EQ(sky::tween::easeFromName("easeOutExpo"), Ease::easeOutExpo);
    EXPECT_EQ(sky::tween::easeFromName("EASEINBACK"), Ease::easeInBack);
    EXPECT_EQ(static_cast<int>(sky::tween::easeFromName("punch")), 32);
    EXPECT_EQ(static_cast<int>(sky::tween::easeFromName("linear")), 21);
    // An unknown name must throw, so that a misspelt curve does not quietly turn into another one.
    EXPECT_THROW(sky::tween::easeFromName("wobbly"), std::invalid_argument);
}
