#pragma once
// The window and what is drawn in it. Frames are drawn straight into the window; the last
// frame's draw list is kept, so a capture can draw it again into a texture and read it back.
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
    void useTextures(const std::vector<std::string>& textures);
    bool captureLastFrame(const std::filesystem::path& file, std::string& error);

private:
    void paint(const DrawList& list, Vec2 size);

    Subsystem video_{SDL_INIT_VIDEO};
    WindowPtr window_;
    RendererPtr renderer_;
    TextureCache textures_;
    DrawList last_;
    Vec2 lastSize_;
    bool drawn_ = false;
    std::filesystem::path assetsRoot_;
    QuadPainter painter_;
    std::vector<LoadedTexture> listTextures_;
};

}  // namespace sky::sdl
