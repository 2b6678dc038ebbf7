// Seeded draws: the values a seed gives are pinned, so that a recorded monkey seed replays the
// same run with any standard library the game is built with.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/random.hpp"

namespace {

struct Pinned {
    std::uint64_t seed;
    std::array<int, 4> percent;  // between(0, 99)
    std::array<int, 2> wide;     // between(-2000000000, 2000000000)
    std::array<float, 3> real;   // uniform(-6.4f, 6.4f)
};

// Drawn in this order from one generator each: four percents, two wide integers, three reals.
const Pinned kPinned[] = {
    {0u, {15, 99, 3, 59}, {169139880, -1771360835}, {0x1.aefe08p+0f, -0x1.f4e36p-1f, 0x1.18613ep+2f}},
    {16u, {31, 82, 9, 60}, {-392000598, 1487262894}, {-0x1.658b48p+2f, 0x1.d99174p+1f, -0x1.8950aep+1f}},
    {78u, {71, 10, 24, 55}, {263732172, 1792719360}, {0x1.7f59ccp+1f, -0x1.69b736p+1f, -0x1.5039d4p+2f}},
    {0x9E3779B97F4A7C15u, {98, 71, 58, 47}, {-1966393358, 1570164341}, {0x1.4945c6p+2f, -0x1.7a5b3p+0f, -0x1.7aabd6p+2f}},
};

TEST(Random, ASeedGivesThePinnedDraws) {
    for (const Pinned& p : kPinned) {
        sky::Random r(p.seed);
        for (int expected : p.percent) EXPECT_EQ(r.between(0, 99), expected) << "seed " << p.seed;
        for (int expected : p.wide) EXPECT_EQ(r.between(-2000000000, 2000000000), expected) << "seed " << p.seed;
        for (float expected : p.real) EXPECT_EQ(r.uniform(-6.4f, 6.4f), expected) << "seed " << p.seed;
    }
}

TEST(Random, IntegersStayWithinBothEndsAndReachThem) {
    sky::Random r(7);
    const std::array<std::array<int, 2>, 4> ranges{{{0, 4}, {-3, 3}, {5, 5}, {-40, -38}}};
    for (const auto& [lo, hi] : ranges) {
        bool sawLo = false, sawHi = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.between(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sawLo |= v == lo;
            sawHi |= v == hi;
        }
        EXPECT_TRUE(sawLo && sawHi) << lo << ".." << hi;
    }
}

TEST(Random, RealsStayBelowTheUpperEnd) {
    sky::Random r(11);
    for (int i = 0; i < 20000; ++i) {
        const float u = r.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        const float v = r.uniform(-2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LT(v, 4.0f);
    }
}

}  // namespace
