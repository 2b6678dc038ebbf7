// Which quads of a frame the window may leave undrawn.
#include "backends/sdl/sdl_cover.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "sdl/sdl_test_support.hpp"

namespace sky::sdl {
namespace {

// 8 x 4 world units in a 400 x 200 screen: 50 pixels a unit, the screen is world -4..4, -2..2.
const View view{.center = {0, 0}, .safeSize = {8, 4}};
const Vec2 screen{400, 200};

// The only quads in these tests that claim to be opaque come from here. The flag and the alpha are
// set apart, so a quad can be marked opaque and still be faded, as the case with alpha 0.99 needs.
Quad opaqueBox(Vec2 min, Vec2 max, float alpha = 1) {
    Quad quad = test::box(min, max, {1, 1, 1, alpha}, 0);
    quad.opaque = true;
    return quad;
}

// Turns about the world's origin and grows slightly, by sqrt(1 + by * by). Both new coordinates
// are worked out from the old corner before either is stored. With by = 0.01 the corner (5, 3)
// goes to (4.97, 3.05), so the turned wide quad still reaches past every screen edge and only its
// tilt rules it out.
Quad turned(Quad quad, float by) {
    for (Vec2& c : quad.corners) c = {c.x - by * c.y, c.y + by * c.x};
    return quad;
}

struct CoverCase {
    const char* what;
    std::vector<Quad> quads;
    Coverage expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CoverCase. A
// failure then prints the case's words.
void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.what; }

class Covering : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Covering, OnlyAnOpaqueUprightQuadOverTheWholeScreenHidesWhatIsBeneath) {
    const CoverCase& c = GetParam();
    const Coverage got = coverage(c.quads, fitView(view, screen), screen);
    EXPECT_EQ(got.covered, c.expected.covered);
    EXPECT_EQ(got.first, c.expected.first);
}

const Quad small = test::box({-1, -1}, {1, 1}, {1, 0, 0, 1});
const Quad wide = opaqueBox({-5, -3}, {5, 3});

// The expected pair is the index of the last covering quad and whether there is one. Without a
// cover the index is 0, so drawing starts at the first quad. The edge at x 3.98 falls on pixel 200
// + 50 * 3.98 = 399, which leaves the last column open.
INSTANTIATE_TEST_SUITE_P(
    Frames, Covering,
    ::testing::Values(
        CoverCase{"nothing", {}, {0, false}},
        CoverCase{"a background larger than the screen", {small, small, wide, small}, {2, true}},
        CoverCase{"exactly the screen", {small, opaqueBox({-4, -2}, {4, 2})}, {1, true}},
        CoverCase{"the later of two backgrounds", {wide, small, wide, small}, {2, true}},
        CoverCase{"a pixel short of the right edge", {small, opaqueBox({-5, -3}, {3.98f, 3})}, {0, false}},
        CoverCase{"not marked opaque", {small, test::box({-5, -3}, {5, 3}, {1, 1, 1, 1}, 0)}, {0, false}},
        CoverCase{"faded", {small, opaqueBox({-5, -3}, {5, 3}, 0.99f)}, {0, false}},
        CoverCase{"turned a little", {small, turned(wide, 0.01f)}, {0, false}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a case name, so the rest
        // becomes underscores. Two descriptions that differ only in punctuation would clash.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(OffScreen, AQuadIsLeftOutOnlyWhenNoneOfItCanShow) {
    const ViewFit fit = fitView(view, screen);
    EXPECT_FALSE(offScreen(small, fit, screen));
    EXPECT_FALSE(offScreen(test::box({3.9f, -1}, {6, 1}, {1, 1, 1, 1}), fit, screen)) << "two pixels show";
    EXPECT_TRUE(offScreen(test::box({4, -1}, {6, 1}, {1, 1, 1, 1}), fit, screen)) << "ends at the right edge";
    EXPECT_TRUE(offScreen(test::box({-1, 2.5f}, {1, 3}, {1, 1, 1, 1}), fit, screen)) << "above";
    EXPECT_TRUE(offScreen(test::box({-9, -9}, {-5, -3}, {1, 1, 1, 1}), fit, screen)) << "below left";
    // The corners land at x 3.85 to 5.25 and y 1.55 to 3, so the quad's bounds overlap the top
    // right of the screen and it has to be kept.
    EXPECT_FALSE(offScreen(turned(test::box({4.1f, -0.5f}, {5, 0.5f}, {1, 1, 1, 1}), 0.5f), fit, screen))
        << "turned back into view";
}

}  // namespace
}  // namespace sky::sdl
