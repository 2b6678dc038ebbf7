#pragma once
// A sheet page kept uncompressed beside its PNG (<page>.bgra, written by the sprite packer):
// mapped rather than decoded, so its pixels go from the disk cache to the texture with no copy
// of our own, and leave the process's memory as soon as the texture is made.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "backends/sdl/sdl_handles.hpp"

namespace sky::sdl {

// The uncompressed twin of `png`, when there is one no older than it.
std::optional<std::filesystem::path> rawPageOf(const std::filesystem::path& png);

// A mapped page and a surface over its pixels (32-bit BGRA), which lives no longer than it.
class RawPage {
public:
    // Nothing, with a reason naming the file, when it is short, not a page or of a size no
    // sheet has.
    static std::optional<RawPage> open(const std::filesystem::path& file, std::string& error);
    RawPage(RawPage&& other) noexcept;
    RawPage& operator=(RawPage&& other) noexcept;
    ~RawPage();

    SDL_Surface& surface() const { return *surface_; }

private:
    RawPage(void* mapping, std::size_t length) : mapping_(mapping), length_(length) {}
    void unmap();

    void* mapping_ = nullptr;
    std::size_t length_ = 0;
    SurfacePtr surface_;
};

}  // namespace sky::sdl
