#pragma once
// Sprite sheets are loaded the first time a frame needs them and kept for the whole run.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "backends/sdl/sdl_handles.hpp"

namespace sky::sdl {

struct LoadedTexture {
    SDL_Texture* texture = nullptr;  // nullptr: the file could not be loaded
    float width = 1, height = 1;     // pixels, to turn uv in pixels into 0..1
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer& renderer) : renderer_(&renderer) {}

    // A file that does not load is reported once and remembered, so it costs nothing after.
    LoadedTexture get(const std::filesystem::path& file);

private:
    struct Entry {
        TexturePtr texture;
        float width = 1, height = 1;
    };
    Entry load(const std::filesystem::path& file) const;

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace sky::sdl
