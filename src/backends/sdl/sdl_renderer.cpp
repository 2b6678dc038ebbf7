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
    if (options.software) detail_ = 2;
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

bool Renderer::prepareFine(int width, int height) {
    int w = 0, h = 0;
    if (fine_ && SDL_QueryTexture(fine_.get(), nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return true;
    fine_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!fine_) {
        logLine("cannot draw frames at " + std::to_string(detail_) + " times the size (" + sdlError() + "); drawing at the window's");
        detail_ = 1;
        return false;
    }
    // Copied down whole: each pixel is the mean of the four it stands for.
    SDL_SetTextureBlendMode(fine_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(fine_.get(), SDL_ScaleModeLinear);
    return true;
}

void Renderer::draw(const DrawList& list) {
    const Vec2 size = outputSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) return;  // minimised: keep the last frame for a capture

    SDL_Renderer* renderer = renderer_.get();
    const bool framed = prepareFrame(width, height);
    const bool fine = framed && detail_ > 1 && prepareFine(width * detail_, height * detail_);
    if (fine) {
        SDL_SetRenderTarget(renderer, fine_.get());
        paint(list, {size.x * static_cast<float>(detail_), size.y * static_cast<float>(detail_)});
        SDL_SetRenderTarget(renderer, frame_.get());
        SDL_RenderCopy(renderer, fine_.get(), nullptr, nullptr);
    } else {
        if (framed) SDL_SetRenderTarget(renderer, frame_.get());
        paint(list, size);
    }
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
