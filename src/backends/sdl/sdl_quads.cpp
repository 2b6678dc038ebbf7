#include "backends/sdl/sdl_quads.hpp"

#include <algorithm>

#include "backends/sdl/sdl_color.hpp"
#include "backends/sdl/sdl_cover.hpp"
#include "backends/sdl/sdl_handles.hpp"
#include "backends/sdl/software_corners.hpp"

namespace sky::sdl {

namespace {

// The two triangles of a quad share one diagonal. SDL's software renderer draws a pair that
// makes an upright rectangle as one blit, and takes the source rectangle from the ends of the
// shared edge as if it ran from the top-left to the bottom-right on screen; split along the
// other diagonal, the picture comes out wrong. So the split follows the quad on screen.
constexpr int alongCorners02[6] = {0, 1, 2, 0, 2, 3};
constexpr int alongCorners13[6] = {0, 1, 3, 1, 2, 3};

const int* splitFor(const SDL_Vertex* corners) {
    const float dx = corners[0].position.x - corners[2].position.x;
    const float dy = corners[0].position.y - corners[2].position.y;
    return dx * dy > 0 ? alongCorners02 : alongCorners13;
}

}  // namespace

void QuadPainter::paint(SDL_Renderer& renderer, std::span<const Quad> quads, std::span<const LoadedTexture> textures,
                        const ViewFit& fit, Vec2 screen, std::size_t first) {
    const LoadedTexture plain{};
    Batch batch;
    for (const Quad& quad : quads.subspan(std::min(first, quads.size()))) {
        if (offScreen(quad, fit, screen)) continue;
        const bool known = quad.texture >= 0 && static_cast<std::size_t>(quad.texture) < textures.size();
        const LoadedTexture& texture = known ? textures[static_cast<std::size_t>(quad.texture)] : plain;
        const Batch next{texture.texture, quad.opaque};
        if (next.texture != batch.texture || next.opaque != batch.opaque) {
            flush(renderer, batch);
            batch = next;
        }
        append(quad, texture, fit);
    }
    flush(renderer, batch);
}

void QuadPainter::append(const Quad& quad, const LoadedTexture& texture, const ViewFit& fit) {
    const int first = static_cast<int>(vertices_.size());
    const SDL_Color color = toSdl(quad.color);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 at = fit.toScreen(quad.corners[corner]);
        const Vec2 uv = quad.uv[corner];
        vertices_.push_back({{at.x, at.y}, color, {uv.x / texture.width, uv.y / texture.height}});
    }
    SDL_Vertex* corners = &vertices_[static_cast<std::size_t>(first)];
    if (software_) fitForSoftware(std::span<SDL_Vertex, 4>(corners, 4), quad, {texture.width, texture.height}, texture.texture != nullptr);
    const int* split = splitFor(corners);
    for (int i = 0; i < 6; ++i) indices_.push_back(first + split[i]);
}

void QuadPainter::flush(SDL_Renderer& renderer, Batch batch) {
    if (vertices_.empty()) return;
    // Opaque pictures overwrite what is beneath: no read of the screen, no blend per pixel.
    const SDL_BlendMode mode = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (batch.texture) SDL_SetTextureBlendMode(batch.texture, mode);
    else SDL_SetRenderDrawBlendMode(&renderer, mode);
    const bool drawn = SDL_RenderGeometry(&renderer, batch.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                                          indices_.data(), static_cast<int>(indices_.size())) == 0;
    // Once is enough: the same failure would repeat every frame.
    if (!drawn && !reportedFailure_) {
        logLine("cannot draw quads: " + sdlError());
        reportedFailure_ = true;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace sky::sdl
