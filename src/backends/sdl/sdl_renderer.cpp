#include "backends/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <stdexcept>

#include "backends/sdl/cpu_rasterizer.hpp"
#include "backends/sdl/display_facts.hpp"
#include "backends/sdl/png_file.hpp"
#include "backends/sdl/sdl_color.hpp"
#include "backends/sdl/sdl_cover.hpp"
#include "backends/sdl/sdl_paths.hpp"
#include "backends/sdl/view_fit.hpp"

namespace sky::sdl {

namespace {

WindowPtr openWindow(const Subsystem& video, const SdlOptions& options) {
    if (!video.ok()) throw std::runtime_error("cannot start SDL video: " + sdlError());
    // Left to itself, SDL shows a software renderer's frames through an OpenGL texture that
    // nobody sees off screen; a plain window surface halves the cost of every frame.
    if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!window) throw std::runtime_error("cannot open a window: " + sdlError());
    return window;
}

// SDL's CPU renderer for a window: its frames are shown through the window surface as they are.
RendererPtr openCpuRenderer(SDL_Window& window, Uint32 pacing) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr{SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | pacing)};
}

RendererPtr openRenderer(SDL_Window& window, const SdlOptions& options) {
    const Uint32 pacing = options.vsync && !options.offscreen ? SDL_RENDERER_PRESENTVSYNC : 0;
    const Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    const Uint32 wanted = options.software ? software : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    // A driver asked for by name (SDL_RENDER_DRIVER) is kept whatever it is.
    const bool chosen = options.software || SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // OpenGL drawn by the CPU costs more than twice what SDL's CPU renderer does for the same
    // frames (and holds its shader compiler in memory). Where that is all there can be, no OpenGL
    // is loaded at all; elsewhere the context made for drawing is asked, and dropped if it says so.
    if (!chosen && rastersOnCpuForSure(openGlFacts(window))) {
        if (RendererPtr cpu = openCpuRenderer(window, pacing)) {
            logLine("OpenGL is drawn by the CPU here; drawing with SDL's CPU renderer instead");
            return cpu;
        }
        logLine("no CPU renderer (" + sdlError() + "), trying OpenGL");
    }
    if (RendererPtr renderer{SDL_CreateRenderer(&window, -1, wanted | pacing)}) {
        if (chosen || !rastersOnCpu(*renderer)) return renderer;
        renderer.reset();
        if (RendererPtr cpu = openCpuRenderer(window, pacing)) {
            logLine("OpenGL is drawn by the CPU here; drawing with SDL's CPU renderer instead");
            return cpu;
        }
        logLine("no CPU renderer (" + sdlError() + "), drawing with OpenGL on the CPU");
        if (RendererPtr again{SDL_CreateRenderer(&window, -1, wanted | pacing)}) return again;
    }
    if (!options.software) {
        // A desktop without a working GPU driver can still run the game, only slower.
        logLine("no accelerated renderer (" + sdlError() + "), drawing in software");
        if (RendererPtr renderer{SDL_CreateRenderer(&window, -1, software | pacing)}) return renderer;
    }
    throw std::runtime_error("cannot create a renderer: " + sdlError());
}

bool drawsInSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Renderer::Renderer(const SdlOptions& options)
    : window_(openWindow(video_, options)),
      renderer_(openRenderer(*window_, options)),
      textures_(*renderer_),
      assetsRoot_(options.assetsRoot),
      painter_(drawsInSoftware(*renderer_)) {
    // Only when asked: a player without a GPU gets the faster picture at the window's size.
    if (options.software) {
        captureDetail_ = 2;
        screenDetail_ = options.offscreen ? 1 : 2;
    }
    IMG_Init(IMG_INIT_PNG);
}

Vec2 Renderer::outputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::draw(const DrawList& list) {
    const Vec2 size = outputSize();
    if (size.x < 1 || size.y < 1) return;  // minimised: keep the last frame for a capture
    render(list, size, nullptr, screenDetail_);
    SDL_RenderPresent(renderer_.get());
    textures_.startLater();
    // Kept rather than a copy of the pixels: a capture draws the same frame again, which costs
    // nothing on the frames that are not captured. Assignment reuses the storage.
    last_.view = list.view;
    last_.textures = list.textures;
    last_.quads = list.quads;
    lastSize_ = size;
    drawn_ = true;
}

bool Renderer::prepareFine(int width, int height, int detail) {
    int w = 0, h = 0;
    if (fine_ && SDL_QueryTexture(fine_.get(), nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return true;
    fine_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!fine_) {
        logLine("cannot draw frames at " + std::to_string(detail) +
                " times the size (" + sdlError() + "); drawing at the window's");
        screenDetail_ = captureDetail_ = 1;
        return false;
    }
    // Copied down whole: each pixel is the mean of the four it stands for.
    SDL_SetTextureBlendMode(fine_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(fine_.get(), SDL_ScaleModeLinear);
    return true;
}

void Renderer::render(const DrawList& list, Vec2 size, SDL_Texture* target, int detail) {
    SDL_Renderer* renderer = renderer_.get();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (detail > 1 && prepareFine(width * detail, height * detail, detail)) {
        SDL_SetRenderTarget(renderer, fine_.get());
        paint(list, {size.x * static_cast<float>(detail), size.y * static_cast<float>(detail)});
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderCopy(renderer, fine_.get(), nullptr, nullptr);
        return;
    }
    if (target) SDL_SetRenderTarget(renderer, target);
    paint(list, size);
}

void Renderer::useTextures(const SceneSheets& sheets) {
    std::vector<std::filesystem::path> shown, hidden;
    for (const std::string& name : sheets.shown) shown.push_back(resolveAsset(assetsRoot_, name));
    for (const std::string& name : sheets.hidden) hidden.push_back(resolveAsset(assetsRoot_, name));
    textures_.keepOnly(shown, hidden);
}

void Renderer::paint(const DrawList& list, Vec2 size) {
    SDL_Renderer* renderer = renderer_.get();
    const ViewFit fit = fitView(list.view, size);
    const Coverage covered = coverage(list.quads, fit, size);

    if (!covered.covered) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Color bg = toSdl(list.view.background);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
        const SDL_FRect safe{fit.safeArea.x, fit.safeArea.y, fit.safeArea.w, fit.safeArea.h};
        SDL_RenderFillRectF(renderer, &safe);
    }

    listTextures_.clear();
    for (const std::string& name : list.textures) listTextures_.push_back(textures_.get(resolveAsset(assetsRoot_, name)));
    painter_.paint(*renderer, list.quads, listTextures_, fit, size, covered.first);
}

bool Renderer::captureLastFrame(const std::filesystem::path& file, std::string& error) {
    if (!drawn_) {
        error = "no frame has been drawn yet";
        return false;
    }
    const int width = static_cast<int>(lastSize_.x), height = static_cast<int>(lastSize_.y);
    SDL_Renderer* renderer = renderer_.get();
    // Drawn into a texture, not read from the window: what a window shows after presenting is
    // up to the renderer.
    const TexturePtr frame(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame || SDL_SetRenderTarget(renderer, frame.get()) != 0) {
        error = "this renderer cannot keep a frame for capture: " + sdlError();
        return false;
    }
    render(last_, lastSize_, frame.get(), captureDetail_);
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    const bool read = picture && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels,
                                                      picture->pitch) == 0;
    const std::string why = sdlError();
    SDL_SetRenderTarget(renderer, nullptr);
    if (!picture) {
        error = "cannot hold a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels: " + why;
        return false;
    }
    if (!read) {
        error = "cannot read the frame back: " + why;
        return false;
    }
    return savePng(*picture, file, error);
}

}  // namespace sky::sdl
