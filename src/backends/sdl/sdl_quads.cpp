#include "backends/sdl/sdl_quads.hpp"

#include <algorithm>
#include <cmath>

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

// A quad that lays its texels one to a pixel, on whole pixels, samples every texel at its
// centre: nearest sampling then gives the very pixels filtering would, at a fraction of the
// cost per pixel on a software GPU. A hundredth of a pixel off is still the same texel.
bool texelPerPixel(const SDL_Vertex* corners, const Quad& quad) {
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
    auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    const SDL_FPoint& a = corners[0].position;  // bottom left
    const SDL_FPoint& c = corners[2].position;  // top right
    const bool upright = same(corners[1].position.y, a.y) && same(corners[3].position.y, c.y) &&
                         same(corners[3].position.x, a.x) && same(corners[1].position.x, c.x);
    if (!upright) return false;
    for (int i = 0; i < 4; ++i)
        if (!whole(corners[i].position.x) || !whole(corners[i].position.y) || !whole(quad.uv[i].x) || !whole(quad.uv[i].y)) return false;
    return same(std::abs(c.x - a.x), std::abs(quad.uv[2].x - quad.uv[0].x)) &&
           same(std::abs(c.y - a.y), std::abs(quad.uv[2].y - quad.uv[0].y));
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
        const std::size_t at = vertices_.size();
        append(quad, texture, fit);
        const Batch next{texture.texture, quad.opaque, texture.texture && texelPerPixel(&vertices_[at], quad)};
        if (next.texture != batch.texture || next.opaque != batch.opaque || next.nearest != batch.nearest) {
            flush(renderer, batch, at);
            batch = next;
        }
    }
    flush(renderer, batch, vertices_.size());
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

void QuadPainter::flush(SDL_Renderer& renderer, Batch batch, std::size_t vertexCount) {
    // The first `vertexCount` vertices (and their indices) are the batch's; the rest, a quad
    // already appended that starts the next batch, move to the front afterwards.
    const std::size_t indexCount = vertexCount / 4 * 6;
    if (vertexCount == 0) return;
    // Opaque pictures overwrite what is beneath: no read of the screen, no blend per pixel.
    const SDL_BlendMode mode = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (batch.texture) {
        SDL_SetTextureBlendMode(batch.texture, mode);
        const SDL_ScaleMode scale = batch.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode current = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(batch.texture, &current) != 0 || current != scale) {
            // The sampling is the texture's, not the draw's: what is queued must be drawn first.
            SDL_RenderFlush(&renderer);
            SDL_SetTextureScaleMode(batch.texture, scale);
        }
    } else {
        SDL_SetRenderDrawBlendMode(&renderer, mode);
    }
    const bool drawn = SDL_RenderGeometry(&renderer, batch.texture, vertices_.data(), static_cast<int>(vertexCount),
                                          indices_.data(), static_cast<int>(indexCount)) == 0;
    // Once is enough: the same failure would repeat every frame.
    if (!drawn && !reportedFailure_) {
        logLine("cannot draw quads: " + sdlError());
        reportedFailure_ = true;
    }
    vertices_.erase(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    indices_.erase(indices_.begin(), indices_.begin() + static_cast<std::ptrdiff_t>(indexCount));
    for (int& index : indices_) index -= static_cast<int>(vertexCount);
}

}  // namespace sky::sdl
