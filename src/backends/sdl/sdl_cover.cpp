#include "backends/sdl/sdl_cover.hpp"

#include <algorithm>

namespace sky::sdl {

namespace {

// Corners are bottom-left, bottom-right, top-right, top-left; a quad that is turned or sheared
// on screen leaves corners of the screen uncovered even when its bounds reach them.
bool upright(const Quad& quad, const ViewFit& fit) {
    Vec2 at[4];
    for (int i = 0; i < 4; ++i) at[i] = fit.toScreen(quad.corners[i]);
    return at[0].y == at[1].y && at[2].y == at[3].y && at[0].x == at[3].x && at[1].x == at[2].x;
}

}  // namespace

ScreenRect screenBounds(const Quad& quad, const ViewFit& fit) {
    const Vec2 first = fit.toScreen(quad.corners[0]);
    ScreenRect r{first.x, first.y, first.x, first.y};
    for (int i = 1; i < 4; ++i) {
        const Vec2 at = fit.toScreen(quad.corners[i]);
        r.left = std::min(r.left, at.x);
        r.right = std::max(r.right, at.x);
        r.top = std::min(r.top, at.y);
        r.bottom = std::max(r.bottom, at.y);
    }
    return r;
}

bool offScreen(const Quad& quad, const ViewFit& fit, Vec2 screen) {
    const ScreenRect r = screenBounds(quad, fit);
    return r.right <= 0 || r.bottom <= 0 || r.left >= screen.x || r.top >= screen.y;
}

Coverage coverage(std::span<const Quad> quads, const ViewFit& fit, Vec2 screen) {
    for (std::size_t i = quads.size(); i-- > 0;) {
        const Quad& quad = quads[i];
        if (!quad.opaque || quad.color.a < 1) continue;
        const ScreenRect r = screenBounds(quad, fit);
        if (r.left <= 0 && r.top <= 0 && r.right >= screen.x && r.bottom >= screen.y && upright(quad, fit))
            return {i, true};
    }
    return {};
}

}  // namespace sky::sdl
