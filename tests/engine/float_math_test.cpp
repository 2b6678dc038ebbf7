// Our own sine, cosine and hypotenuse: the float nearest the true value, whatever C library
// the game is built with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/float_math.hpp"

namespace {

// The double results of the C library are far more precise than a float, so rounded to float
// they are the nearest float but in the rarest cases.
TEST(FloatMath, SineAndCosineAreTheNearestFloatOverTheAnglesAGameUses) {
    int differ = 0, samples = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.0137f;  // about -2740..2740 radians
        const float wantSin = static_cast<float>(std::sin(static_cast<double>(x)));
        const float wantCos = static_cast<float>(std::cos(static_cast<double>(x)));
        const float gotSin = sky::fmath::sin(x), gotCos = sky::fmath::cos(x);
        ASSERT_LE(std::fabs(gotSin - wantSin), std::fabs(std::nextafter(wantSin, 2.0f) - wantSin)) << "sin " << x;
        ASSERT_LE(std::fabs(gotCos - wantCos), std::fabs(std::nextafter(wantCos, 2.0f) - wantCos)) << "cos " << x;
        differ += (gotSin != wantSin) + (gotCos != wantCos);
        samples += 2;
    }
    EXPECT_LE(differ, samples / 100000) << differ << " of " << samples << " one float off";
}

TEST(FloatMath, KnownValues) {
    const float kHalfPi = 1.57079637f, kPi = 3.14159274f;
    const struct {
        float got, want;
    } kCases[] = {
        {sky::fmath::sin(0.0f), 0.0f},
        {sky::fmath::cos(0.0f), 1.0f},
        {sky::fmath::sin(kHalfPi), 1.0f},
        {sky::fmath::cos(kPi), -1.0f},
        {sky::fmath::sin(-kHalfPi), -1.0f},
        {sky::fmath::cos(30.0f * kPi / 180.0f), 0.866025388f},
        {sky::fmath::sin(30.0f * kPi / 180.0f), 0.5f},
        {sky::fmath::sin(1e-20f), 1e-20f},
        {sky::fmath::hypot(3, 4), 5},
        {sky::fmath::hypot(-5, 12), 13},
        {sky::fmath::hypot(1e-30f, 1e-30f), 1.41421356e-30f},  // no underflow on the way
        {sky::fmath::hypot(3e38f, 3e38f), std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : kCases) EXPECT_EQ(c.got, c.want);
    EXPECT_TRUE(std::isnan(sky::fmath::sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(sky::fmath::cos(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
