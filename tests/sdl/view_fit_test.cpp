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
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.what; }

class FitView : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitView, SafeAreaIsCentredAndKeepsItsShape) {
    const FitCase& c = GetParam();
    const ViewFit fit = fitView(c.view, c.screen);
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
                      FitCase{"no height", {.center = {0, 0}, .safeSize = {4, 0}}, {400, 300}, 100, {0, 150, 400, 0}}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(FitView, WorldYPointsUp) {
    const ViewFit fit = fitView({.center = {1, 1}, .safeSize = {4, 2}}, {400, 200});
    EXPECT_EQ(fit.toScreen({1, 1}), (Vec2{200, 100}));
    EXPECT_EQ(fit.toScreen({2, 2}), (Vec2{300, 0}));
    EXPECT_EQ(fit.toScreen({0, 0}), (Vec2{100, 200}));
}

}  // namespace
}  // namespace sky::sdl
