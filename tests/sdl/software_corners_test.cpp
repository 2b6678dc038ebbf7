// The corners handed to SDL's CPU renderer: on the nearest pixel, and, for a quad it draws as
// triangles, the far texel edges pushed out by the one texel SDL takes back.
#include <gtest/gtest.h>

#include <array>

#include "backends/sdl/software_corners.hpp"

namespace sky::sdl {
namespace {

constexpr Vec2 kSheet{64, 32};

// A quad on screen with its corners and uv in texture pixels, as the painter hands it over.
struct Screen {
    std::array<Vec2, 4> at;
    std::array<Vec2, 4> uv{Vec2{8, 20}, Vec2{24, 20}, Vec2{24, 4}, Vec2{8, 4}};
};

std::array<SDL_Vertex, 4> fitted(const Screen& s, bool textured = true) {
    Quad quad;
    std::array<SDL_Vertex, 4> v{};
    for (int i = 0; i < 4; ++i) {
        quad.uv[i] = s.uv[i];
        v[i].position = {s.at[i].x, s.at[i].y};
        v[i].tex_coord = {s.uv[i].x / kSheet.x, s.uv[i].y / kSheet.y};
    }
    fitForSoftware(v, quad, kSheet, textured);
    return v;
}

Vec2 texels(const SDL_Vertex& v) { return {v.tex_coord.x * kSheet.x, v.tex_coord.y * kSheet.y}; }

TEST(SoftwareCorners, CornersGoToTheNearestPixelWhereSdlWouldTruncate) {
    // An upright quad whose edges sit 0.1, 0.5 and 0.9 of a pixel in, one edge left of zero.
    const auto v = fitted({.at = {Vec2{10.9f, 40.1f}, Vec2{30.5f, 40.1f}, Vec2{30.5f, -0.6f}, Vec2{10.9f, -0.6f}}});
    const std::array<SDL_FPoint, 4> expected{{{11, 40}, {31, 40}, {31, -1}, {11, -1}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].position.x, expected[i].x) << "corner " << i;
        EXPECT_EQ(v[i].position.y, expected[i].y) << "corner " << i;
    }
}

TEST(SoftwareCorners, OnlyQuadsDrawnAsTrianglesGetTheirFarTexelBack) {
    struct Case {
        const char* what;
        Screen screen;
        bool textured;
        std::array<Vec2, 4> uv;  // expected, in texture pixels
    };
    const std::array<Vec2, 4> same{Vec2{8, 20}, Vec2{24, 20}, Vec2{24, 4}, Vec2{8, 4}};
    const std::array<Vec2, 4> pushed{Vec2{8, 21}, Vec2{25, 21}, Vec2{25, 4}, Vec2{8, 4}};
    const Case cases[] = {
        {"upright: one blit, sampled whole", {.at = {Vec2{10, 40}, Vec2{30, 40}, Vec2{30, 20}, Vec2{10, 20}}}, true, same},
        {"upright once on whole pixels", {.at = {Vec2{10.2f, 40}, Vec2{30, 39.8f}, Vec2{30.3f, 20}, Vec2{10, 20.1f}}}, true, same},
        {"a quarter turn is upright too", {.at = {Vec2{30, 40}, Vec2{30, 20}, Vec2{10, 20}, Vec2{10, 40}}}, true, same},
        {"tilted: largest u and v pushed out", {.at = {Vec2{10, 40}, Vec2{30, 38}, Vec2{32, 18}, Vec2{12, 20}}}, true, pushed},
        {"plain colour: no texture to fit", {.at = {Vec2{10, 40}, Vec2{30, 38}, Vec2{32, 18}, Vec2{12, 20}}}, false, same},
        {"mirrored: the largest u is on the left",
         {.at = {Vec2{10, 40}, Vec2{30, 38}, Vec2{32, 18}, Vec2{12, 20}}, .uv = {Vec2{24, 20}, Vec2{8, 20}, Vec2{8, 4}, Vec2{24, 4}}},
         true,
         {Vec2{25, 21}, Vec2{8, 21}, Vec2{8, 4}, Vec2{25, 4}}},
        {"at the sheet's edge: nothing past it",
         {.at = {Vec2{10, 40}, Vec2{30, 38}, Vec2{32, 18}, Vec2{12, 20}}, .uv = {Vec2{40, 32}, Vec2{64, 32}, Vec2{64, 0}, Vec2{40, 0}}},
         true,
         {Vec2{40, 32}, Vec2{64, 32}, Vec2{64, 0}, Vec2{40, 0}}},
    };
    for (const Case& c : cases) {
        const auto v = fitted(c.screen, c.textured);
        for (int i = 0; i < 4; ++i) {
            const Vec2 got = texels(v[i]);
            EXPECT_FLOAT_EQ(got.x, c.uv[i].x) << c.what << ", corner " << i;
            EXPECT_FLOAT_EQ(got.y, c.uv[i].y) << c.what << ", corner " << i;
        }
    }
}

}  // namespace
}  // namespace sky::sdl
