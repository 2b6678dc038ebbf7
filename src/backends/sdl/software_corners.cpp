#include "backends/sdl/software_corners.hpp"

#include <algorithm>
#include <cmath>

namespace sky::sdl {

bool drawnAsUprightBlit(std::span<const SDL_Vertex, 4> c) {
    const auto same = [](float a, float b) { return a == b; };
    // Corners go round the quad, so an upright one has its sides along the pixel grid one way
    // or the other (a quarter turn swaps which pairs share x and y).
    const bool along = same(c[0].position.x, c[3].position.x) && same(c[1].position.x, c[2].position.x) &&
                       same(c[0].position.y, c[1].position.y) && same(c[2].position.y, c[3].position.y);
    const bool across = same(c[0].position.x, c[1].position.x) && same(c[2].position.x, c[3].position.x) &&
                        same(c[0].position.y, c[3].position.y) && same(c[1].position.y, c[2].position.y);
    return along || across;
}

void fitForSoftware(std::span<SDL_Vertex, 4> corners, const Quad& quad, Vec2 textureSize, bool textured) {
    // To the nearest pixel: what SDL then truncates stays put, and an edge covers the pixels whose
    // centres it covers, as on a GPU.
    for (SDL_Vertex& v : corners) v.position = {std::floor(v.position.x + 0.5f), std::floor(v.position.y + 0.5f)};
    if (!textured || drawnAsUprightBlit(corners)) return;
    // Drawn as triangles, SDL pulls the largest u and v in by one texel. Pushing them out by one
    // first puts the picture's far edges back; at the texture's own edge that would read past
    // it, so there the picture stays a texel short.
    float maxU = quad.uv[0].x, maxV = quad.uv[0].y;
    for (const Vec2& uv : quad.uv) {
        maxU = std::max(maxU, uv.x);
        maxV = std::max(maxV, uv.y);
    }
    for (int i = 0; i < 4; ++i) {
        if (quad.uv[i].x == maxU && maxU + 1 <= textureSize.x) corners[i].tex_coord.x = (maxU + 1) / textureSize.x;
        if (quad.uv[i].y == maxV && maxV + 1 <= textureSize.y) corners[i].tex_coord.y = (maxV + 1) / textureSize.y;
    }
}

}  // namespace sky::sdl
