// Fitting the camera's safe area into windows of every shape.
#include "backends/sdl/view_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace sky::sdl {
namespace {

struct FitCase {
    const char* what;
    View view;
    Vec2 screen;
    float scale;
    PixelRect safeArea;
    Insets insets{};
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.what; }

class FitView : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitView, SafeAreaIsCentredAndKeepsItsShape) {
    const FitCase& c = GetParam();
    const ViewFit fit = fitView(c.view, c.screen, c.insets);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    EXPECT_FLOAT_EQ(fit.safeArea.x, c.safeArea.x);
    EXPECT_FLOAT_EQ(fit.safeArea.y, c.safeArea.y);
    EXPECT_FLOAT_EQ(fit.safeArea.w, c.safeArea.w);
    EXPECT_FLOAT_EQ(fit.safeArea.h, c.safeArea.h);

    // The safe area's top-left world corner is the top-left of its screen rectangle.
    const Vec2 topLeft{c.view.center.x - c.view.safeSize.x / 2, c.view.center.y + c.view.safeSize.y / 2};
    const Vec2 onScreen = fit.toScreen(topLeft);
    EXPECT_NEAR(onScreen.x, c.safeArea.x, 1e-3);
    EXPECT_NEAR(onScreen.y, c.safeArea.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FitView,
    ::testing::Values(FitCase{"exact", {.center = {0, 0}, .safeSize = {16, 9}}, {1280, 720}, 80, {0, 0, 1280, 720}},
                      FitCase{"square", {.center = {0, 0}, .safeSize = {16, 9}}, {800, 800}, 50, {0, 175, 800, 450}},
                      FitCase{"ultrawide", {.center = {0, 0}, .safeSize = {16, 9}}, {2520, 720}, 80, {620, 0, 1280, 720}},
                      FitCase{"off centre", {.center = {3, -2}, .safeSize = {4, 2}}, {400, 400}, 100, {0, 100, 400, 200}},
                      FitCase{"no height", {.center = {0, 0}, .safeSize = {4, 0}}, {400, 300}, 100, {0, 150, 400, 0}},
                      // A phone's notches at both sides and its home indicator below.
                      FitCase{"notches and home bar", {.center = {0, 0}, .safeSize = {16, 9}}, {1280, 720}, 70,
                              {80, 25, 1120, 630}, {.left = 80, .right = 80, .bottom = 40}},
                      FitCase{"notch on the left of a long screen", {.center = {0, 0}, .safeSize = {16, 9}}, {2520, 720}, 80,
                              {670, 0, 1280, 720}, {.left = 100}}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The web backend tells the engine the screen within the insets and moves touches by the
// insets' corner; that only lands on what is drawn if the fit within insets is the plain fit of
// the inner screen, moved.
TEST(FitView, InsetsAreThePlainFitOfTheInnerScreenMoved) {
    const View view{.center = {0.5f, -0.25f}, .safeSize = {10.6667f, 6.5f}};
    const Insets insets{.left = 141, .top = 12, .right = 99, .bottom = 63};
    for (const Vec2 screen : {Vec2{2532, 1170}, Vec2{1180, 820}, Vec2{2880, 1236}}) {
        const ViewFit within = fitView(view, screen, insets);
        const ViewFit inner = fitView(view, {screen.x - insets.left - insets.right, screen.y - insets.top - insets.bottom});
        EXPECT_FLOAT_EQ(within.scale, inner.scale);
        for (const Vec2 world : {Vec2{0, 0}, Vec2{-5.2f, 2.9f}, Vec2{7, -4}}) {
            const Vec2 a = within.toScreen(world), b = inner.toScreen(world);
            EXPECT_NEAR(a.x, b.x + insets.left, 1e-3);
            EXPECT_NEAR(a.y, b.y + insets.top, 1e-3);
        }
    }
}

TEST(FitView, WorldYPointsUp) {
    const ViewFit fit = fitView({.center = {1, 1}, .safeSize = {4, 2}}, {400, 200});
    EXPECT_EQ(fit.toScreen({1, 1}), (Vec2{200, 100}));
    EXPECT_EQ(fit.toScreen({2, 2}), (Vec2{300, 0}));
    EXPECT_EQ(fit.toScreen({0, 0}), (Vec2{100, 200}));
}

}  // namespace
}  // namespace sky::sdl
