#pragma once
// SDL's CPU renderer is the one the tests and captures draw with, and its pictures must agree
// with a GPU's (the browser's among them). Left to itself it puts every corner on the whole
// pixel up and to the left of where it is (it truncates), on average half a pixel off, and it
// maps a quad that it cannot draw as one upright blit a texel short of the picture's right and
// bottom edges. fitForSoftware undoes both on a quad's four screen vertices.
#include <SDL.h>

#include <span>

#include "engine/backend_screen.hpp"

namespace sky::sdl {

// corners: the quad's vertices as handed to SDL (screen pixels, uv as 0..1 of the texture), in
// the quad's corner order; uv and textureSize in texture pixels, as the quad gives them. With no
// texture (plain colour) only the positions change.
void fitForSoftware(std::span<SDL_Vertex, 4> corners, const Quad& quad, Vec2 textureSize, bool textured);

// Whether SDL's CPU renderer draws these four corners as one upright blit.
bool drawnAsUprightBlit(std::span<const SDL_Vertex, 4> corners);

}  // namespace sky::sdl
