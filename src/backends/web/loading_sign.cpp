/*
 * Builds one frame of the sign from the canvas size, a time and a colour alone, so equal arguments
 * give equal quads and nothing is kept between calls. The fill is pushed first and the dots after
 * it.
 */
#include "backends/web/loading_sign.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky::web {

namespace {

constexpr int kDots = 8;
constexpr double kTurnSeconds = 1.2;

Quad square(Vec2 centre, float half, Color color) {
    Quad q;
    q.texture = -1;
    q.corners[0] = {centre.x - half, centre.y - half};
    q.corners[1] = {centre.x + half, centre.y - half};
    q.corners[2] = {centre.x + half, centre.y + half};
    q.corners[3] = {centre.x - half, centre.y + half};
    q.color = color;
    q.opaque = color.a >= 1;
    return q;
}

}  // namespace

std::vector<Quad> loadingSign(Vec2 canvas, double seconds, Color background) {
    std::vector<Quad> quads;
    background.a = 1;
    // Half the longer side covers the canvas both ways: 800 by 600 gets a square of 800, reaching
    // 100 past the edge above and below.
    Quad fill = square({canvas.x / 2, canvas.y / 2}, std::max(canvas.x, canvas.y) / 2, background);
    quads.push_back(fill);
    // Dark dots on a light sky, light ones on a dark one.
    const float light = 0.3f * background.r + 0.59f * background.g + 0.11f * background.b;
    const Color dot = light > 0.6f ? Color{0.1f, 0.2f, 0.35f, 1} : Color{1, 1, 1, 1};
    const float shortSide = std::min(canvas.x, canvas.y);
    const float radius = 0.07f * shortSide, half = 0.014f * shortSide;
    const double turn = std::fmod(seconds / kTurnSeconds, 1.0);
    for (int i = 0; i < kDots; ++i) {
        const double angle = 2 * std::numbers::pi * i / kDots;
        // The lit dot goes round; those behind it fade.
        const double behind = std::fmod(turn * kDots - i + kDots, static_cast<double>(kDots));
        Color c = dot;
        // At a turn of 0.25 the lit place is 2: dot 2 gets alpha 1, dot 1 about 0.91, and dot 3,
        // seven places behind, about 0.34.
        c.a = static_cast<float>(0.25 + 0.75 * (1 - behind / kDots));
        const Vec2 at{canvas.x / 2 + radius * static_cast<float>(std::sin(angle)),
                      canvas.y / 2 - radius * static_cast<float>(std::cos(angle))};
        quads.push_back(square(at, half, c));
    }
    return quads;
}

}  // namespace sky::web
