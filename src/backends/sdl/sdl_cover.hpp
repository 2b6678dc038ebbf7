#pragma once
// What of a frame can be left undrawn: quads wholly off the screen, and everything (the
// letterbox and background too) beneath the last opaque quad that covers the whole screen.
// Drawing is fill-bound, so every full-screen layer skipped is a large share of the frame.
#include <cstddef>
#include <span>

#include "backends/sdl/view_fit.hpp"
#include "engine/backend_screen.hpp"

namespace sky::sdl {

struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The quad's corners on screen, bounded.
ScreenRect screenBounds(const Quad& quad, const ViewFit& fit);

bool offScreen(const Quad& quad, const ViewFit& fit, Vec2 screen);

// Index of the first quad that must be drawn; nonzero or `covered` when an opaque upright quad
// hides the whole screen, so neither the quads before it nor the background need painting.
struct Coverage {
    std::size_t first = 0;
    bool covered = false;
};
Coverage coverage(std::span<const Quad> quads, const ViewFit& fit, Vec2 screen);

}  // namespace sky::sdl
