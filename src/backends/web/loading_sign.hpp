#pragma once
// The sign a scene shows while it waits for its pictures (a package still on its way on a slow
// network): the scene's background colour over the whole canvas and a ring of dots going
// round, in canvas pixels, for the renderer to draw as plain quads.
#include <vector>

#include "engine/backend_screen.hpp"

namespace sky::web {

// How long a frame may wait before the sign replaces the frame before it: a picture that is
// only being decoded is usually there sooner, and a flash of the sign would be worse.
inline constexpr double kLoadingSignAfterSeconds = 0.3;

std::vector<Quad> loadingSign(Vec2 canvas, double seconds, Color background);

}  // namespace sky::web
