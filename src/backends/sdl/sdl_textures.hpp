#pragma once
// Sprite sheets: decoded ahead on worker threads when the engine names the sheets a scene
// draws, uploaded when a frame first needs them, and let go when a later scene does not name
// them. Sheets of what the scene hides wait until its first frame is shown, so that they do not
// take the cores that frame waits on. A sheet nobody named is decoded the first time a frame
// needs it.
#include <SDL.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/raw_page.hpp"
#include "backends/sdl/sdl_handles.hpp"

namespace sky::sdl {

struct LoadedTexture {
    SDL_Texture* texture = nullptr;  // nullptr: the file could not be loaded
    float width = 1, height = 1;     // pixels, to turn uv in pixels into 0..1
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer& renderer);
    ~TextureCache();  // waits for decodes still running
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Starts decoding those of `files` not held yet, all at once, holds back those of `later`
    // until startLater(), and releases the others.
    void keepOnly(const std::vector<std::filesystem::path>& files, const std::vector<std::filesystem::path>& later = {});
    // Starts the decodes held back: called once a frame has been shown.
    void startLater();

    // A file that does not load is reported once and remembered, so it costs nothing after.
    LoadedTexture get(const std::filesystem::path& file);

    // How many sheets are uploaded and how many still decoding, for tests.
    std::size_t held() const { return entries_.size(); }
    std::size_t decoding() const { return pending_.size(); }
    std::size_t waiting() const { return later_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        float width = 1, height = 1;
    };
    struct Decoded {
        std::optional<RawPage> raw;  // the pixels, when they were mapped
        SurfacePtr image;            // when they were decoded or converted
        std::string error;
        std::string note;  // told when uploaded: a page that could not be read the quick way
        SDL_Surface* surface() const { return image ? image.get() : raw ? &raw->surface() : nullptr; }
    };
    void start(const std::string& file);
    static Decoded decode(std::string file, std::vector<Uint32> formats);
    Entry upload(const std::string& file, Decoded decoded) const;
    void dropFinished();

    SDL_Renderer* renderer_;
    std::vector<Uint32> formats_;  // what the renderer takes, its preferred first
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::future<Decoded>> pending_;
    std::vector<std::future<Decoded>> abandoned_;  // decodes no scene wants any more
    std::vector<std::string> later_;                // not started yet, in the order they were named
};

}  // namespace sky::sdl
