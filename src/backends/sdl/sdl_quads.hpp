#pragma once
// Turns the engine's world-space quads into triangles on screen.
#include <SDL.h>

#include <span>
#include <vector>

#include "backends/sdl/sdl_textures.hpp"
#include "backends/sdl/view_fit.hpp"
#include "engine/backend_screen.hpp"

namespace sky::sdl {

class QuadPainter {
public:
    // For SDL's CPU renderer, which needs its corners fitted (see software_corners.hpp).
    explicit QuadPainter(bool software = false) : software_(software) {}

    // Back to front as given, from quad `first` on, leaving out those wholly off the screen.
    // Neighbouring quads on one texture and of one kind (opaque or blended, one texel to a
    // pixel or not) share one SDL_RenderGeometry call; a quad whose texture is -1, out of range
    // or not loaded is drawn in its plain colour.
    void paint(SDL_Renderer& renderer, std::span<const Quad> quads, std::span<const LoadedTexture> textures,
               const ViewFit& fit, Vec2 screen, std::size_t first = 0);

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        bool nearest = false;  // every quad lays one texel on one pixel
    };
    void append(const Quad& quad, const LoadedTexture& texture, const ViewFit& fit);
    void flush(SDL_Renderer& renderer, Batch batch, std::size_t vertexCount);

    // Kept between frames so a steady scene allocates nothing.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool reportedFailure_ = false;
    bool software_ = false;
};

}  // namespace sky::sdl
