#include "backends/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <stdexcept>

#include "backends/sdl/png_file.hpp"
#include "backends/sdl/sdl_color.hpp"
#include "backends/sdl/sdl_paths.hpp"
#include "backends/sdl/view_fit.hpp"

namespace sky::sdl {

namespace {

WindowPtr openWindow(const Subsystem& video, const SdlOptions& options) {
    if (!video.ok()) throw std::runtime_error("cannot start SDL video: " + sdlError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!window) throw std::runtime_error("cannot open a window: " + sdlError());
    return window;
}

RendererPtr openRenderer(SDL_Window& window, const SdlOptions& options) {
    const Uint32 pacing = options.vsync && !options.offscreen ? SDL_RENDERER_PRESENTVSYNC : 0;
    const Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    const Uint32 wanted = options.software ? software : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (RendererPtr renderer{SDL_CreateRenderer(&window, -1, wanted | pacing)}) return renderer;
    if (!options.software) {
        // A desktop without a working GPU driver can still run the game, only slower.
        logLine("no accelerated renderer (" + sdlError() + "), drawing in software");
        if (RendererPtr renderer{SDL_CreateRenderer(&window, -1, software | pacing)}) return renderer;
    }
    throw std::runtime_error("cannot create a renderer: " + sdlError());
}

}  // namespace

Renderer::Renderer(const SdlOptions& options)
    : window_(openWindow(video_, options)),
      renderer_(openRenderer(*window_, options)),
      textures_(*renderer_),
      assetsRoot_(options.assetsRoot) {
    IMG_Init(IMG_INIT_PNG);
}

Vec2 Renderer::outputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool Renderer::prepareFrame(int width, int height) {
    if (frame_ && frameWidth_ == width && frameHeight_ == height) return true;
    frame_.reset();
    frameDrawn_ = false;
    if (framesUnavailable_) return false;
    frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame_) {
        logLine("cannot keep frames for capture (" + sdlError() + "); drawing straight to the window");
        framesUnavailable_ = true;
        return false;
    }
    // Shown one to one: blending it over the window would darken a translucent background.
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    frameWidth_ = width;
    frameHeight_ = height;
    return true;
}

void Renderer::draw(const DrawList& list) {
    const Vec2 size = outputSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) return;  // minimised: keep the last frame for a capture

    SDL_Renderer* renderer = renderer_.get();
    const bool framed = prepareFrame(width, height);
    if (framed) SDL_SetRenderTarget(renderer, frame_.get());
    paint(list, size);
    if (framed) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frame_.get(), nullptr, nullptr);
        frameDrawn_ = true;
    }
    SDL_RenderPresent(renderer);
}

void Renderer::paint(const DrawList& list, Vec2 size) {
    SDL_Renderer* renderer = renderer_.get();
    const ViewFit fit = fitView(list.view, size);

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Color bg = toSdl(list.view.background);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
    const SDL_FRect safe{fit.safeArea.x, fit.safeArea.y, fit.safeArea.w, fit.safeArea.h};
    SDL_RenderFillRectF(renderer, &safe);

    listTextures_.clear();
    for (const std::string& name : list.textures) listTextures_.push_back(textures_.get(resolveAsset(assetsRoot_, name)));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    painter_.paint(*renderer, list.quads, listTextures_, fit);
}

bool Renderer::captureLastFrame(const std::filesystem::path& file, std::string& error) {
    if (!frameDrawn_) {
        error = framesUnavailable_ ? "this renderer cannot keep a frame for capture" : "no frame has been drawn yet";
        return false;
    }
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 24, SDL_PIXELFORMAT_RGB24));
    if (!picture) {
        error = "cannot hold a picture of " + std::to_string(frameWidth_) + "x" + std::to_string(frameHeight_) +
                " pixels: " + sdlError();
        return false;
    }
    SDL_Renderer* renderer = renderer_.get();
    SDL_SetRenderTarget(renderer, frame_.get());
    const bool read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    if (!read) {
        error = "cannot read the frame back: " + sdlError();
        return false;
    }
    return savePng(*picture, file, error);
}

}  // namespace sky::sdl
