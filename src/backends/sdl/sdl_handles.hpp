#pragma once
// Owning handles for the SDL objects the backend keeps, and one place to talk to stderr.
#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace sky::sdl {

template <auto release>
struct Release {
    template <class T>
    void operator()(T* handle) const {
        if (handle) release(handle);
    }
};

using WindowPtr = std::unique_ptr<SDL_Window, Release<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Release<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Release<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Release<SDL_FreeSurface>>;
using SdlString = std::unique_ptr<char, Release<SDL_free>>;

// An SDL subsystem held for as long as this object lives. SDL counts these, so two backends
// in one process (as in the tests) do not shut each other down.
class Subsystem {
public:
    explicit Subsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~Subsystem() {
        if (flags_) SDL_QuitSubSystem(flags_);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    bool ok() const { return flags_ != 0; }

private:
    Uint32 flags_;
};

inline std::string sdlError() { return SDL_GetError(); }

inline void logLine(std::string_view text) { std::cerr << "sdl: " << text << '\n'; }

}  // namespace sky::sdl
