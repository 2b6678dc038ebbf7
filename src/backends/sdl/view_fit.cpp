/*
 * Scales the safe area as far as both axes allow and centres it between the insets.
 */
#include "backends/sdl/view_fit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sky::sdl {

namespace {

// A safe size of zero along one axis leaves the other to decide the scale.
float fitAlong(float screen, float safe) {
    return safe > 0 ? screen / safe : std::numeric_limits<float>::infinity();
}

}  // namespace

ViewFit fitView(const View& view, Vec2 screenSize, Insets insets) {
    const Vec2 inner{screenSize.x - insets.left - insets.right, screenSize.y - insets.top - insets.bottom};
    // The smaller ratio fits both ways: a 10x10 safe area in 900x500 inner pixels gets min(90, 50)
    // = 50.
    float scale = std::min(fitAlong(inner.x, view.safeSize.x), fitAlong(inner.y, view.safeSize.y));
    // Without a positive safe size on either axis both ratios are infinite, which toScreen could
    // not use.
    if (!std::isfinite(scale)) scale = 1;

    ViewFit fit;
    fit.scale = scale;
    fit.worldCenter = view.center;
    fit.screenCenter = {insets.left + inner.x / 2, insets.top + inner.y / 2};
    const float w = std::max(view.safeSize.x, 0.0f) * scale;
    const float h = std::max(view.safeSize.y, 0.0f) * scale;
    fit.safeArea = {fit.screenCenter.x - w / 2, fit.screenCenter.y - h / 2, w, h};
    return fit;
}

}  // namespace sky::sdl
