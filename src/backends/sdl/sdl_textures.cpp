#include "backends/sdl/sdl_textures.hpp"

#include <SDL_image.h>

#include "backends/sdl/sdl_paths.hpp"

namespace sky::sdl {

LoadedTexture TextureCache::get(const std::filesystem::path& file) {
    const std::string key = utf8(file);
    auto found = entries_.find(key);
    if (found == entries_.end()) found = entries_.emplace(key, load(file)).first;
    const Entry& entry = found->second;
    return {entry.texture.get(), entry.width, entry.height};
}

TextureCache::Entry TextureCache::load(const std::filesystem::path& file) const {
    const SurfacePtr image(IMG_Load(utf8(file).c_str()));
    if (!image) {
        logLine("cannot load texture " + utf8(file) + ": " + IMG_GetError() + " (drawn as plain quads)");
        return {};
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, image.get()));
    if (!texture) {
        logLine("cannot make a texture of " + utf8(file) + ": " + sdlError() + " (drawn as plain quads)");
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Sprites are drawn at any size; nearest sampling would make their edges shimmer.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return {std::move(texture), static_cast<float>(image->w), static_cast<float>(image->h)};
}

}  // namespace sky::sdl
