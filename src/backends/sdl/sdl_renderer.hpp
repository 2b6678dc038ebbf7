#pragma once
// The window and what is drawn in it. Frames are drawn straight into the window; the last
// frame's draw list is kept, so a capture can draw it again into a texture and read it back.
// Asked for software drawing (the tests' and captures' pictures), it draws what is looked at
// at twice the size and scales down: whole pixels at that size put edges within a quarter
// pixel of a GPU's, which the pictures are compared with. Off screen nobody sees the frames,
// so only the captures are drawn that way there.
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
    void useTextures(const SceneSheets& sheets);
    bool captureLastFrame(const std::filesystem::path& file, std::string& error);

private:
    // Draws the list at `size` into `target` (the window when null), through the finer
    // texture when drawing at `detail` times the size.
    void render(const DrawList& list, Vec2 size, SDL_Texture* target, int detail);
    bool prepareFine(int width, int height, int detail);
    void paint(const DrawList& list, Vec2 size);

    Subsystem video_{SDL_INIT_VIDEO};
    WindowPtr window_;
    RendererPtr renderer_;
    TextureCache textures_;
    TexturePtr fine_;  // a frame drawn at more than the window's size
    int screenDetail_ = 1;
    int captureDetail_ = 1;
    DrawList last_;
    Vec2 lastSize_;
    bool drawn_ = false;
    std::filesystem::path assetsRoot_;
    QuadPainter painter_;
    std::vector<LoadedTexture> listTextures_;
};

}  // namespace sky::sdl
