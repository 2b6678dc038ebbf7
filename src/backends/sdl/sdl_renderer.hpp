#pragma once
// The window and what is drawn in it. Each frame is drawn into a texture of the window's size
// and then shown, so the last frame stays readable for a capture whatever the renderer does
// with its back buffer after presenting. Asked for software drawing (the tests' and captures'
// pictures), it draws at twice the size and scales down: whole pixels at that size put edges
// within a quarter pixel of a GPU's, which the pictures are compared with.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/sdl/sdl_backend.hpp"
#include "backends/sdl/sdl_handles.hpp"
#include "backends/sdl/sdl_quads.hpp"
#include "backends/sdl/sdl_textures.hpp"

namespace sky::sdl {

class Renderer {
public:
    explicit Renderer(const SdlOptions& options);  // throws std::runtime_error

    SDL_Window& window() const { return *window_; }
    // The window's drawable size in pixels (larger than its size on a high-density screen).
    Vec2 outputSize() const;

    void draw(const DrawList& list);
    bool captureLastFrame(const std::filesystem::path& file, std::string& error);

private:
    bool prepareFrame(int width, int height);
    bool prepareFine(int width, int height);
    void paint(const DrawList& list, Vec2 size);

    Subsystem video_{SDL_INIT_VIDEO};
    WindowPtr window_;
    RendererPtr renderer_;
    TextureCache textures_;
    TexturePtr frame_;
    TexturePtr fine_;  // the frame at detail_ times the size, when drawn that way
    int detail_ = 1;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool frameDrawn_ = false;
    bool framesUnavailable_ = false;
    std::filesystem::path assetsRoot_;
    QuadPainter painter_;
    std::vector<LoadedTexture> listTextures_;
};

}  // namespace sky::sdl
