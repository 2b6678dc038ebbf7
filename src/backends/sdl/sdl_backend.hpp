#pragma once
// The desktop window: draws into a resizable window, plays sound through the mixer and turns
// mouse, touch, keyboard and window events into the engine's input events.
#include <filesystem>
#include <string>

#include "engine/backend.hpp"

namespace sky {

// Every field has a usable default, so `makeSdlBackend({.offscreen = true})` reads as it runs.
struct SdlOptions {
    std::string title = "Sky Wrench";
    int width = 1280;  // window size in screen coordinates, before the player resizes it
    int height = 720;
    bool fullscreen = false;  // borderless, at the desktop's resolution
    bool software = false;    // the CPU renderer, for machines without a GPU (SDL_VIDEODRIVER=offscreen)
    bool vsync = true;        // ignored when offscreen
    bool offscreen = false;   // no pacing: the loop runs flat out (realtime() is false)
    std::filesystem::path assetsRoot{};  // where relative texture and clip paths start
};

// Throws std::runtime_error with SDL's reason when no window or renderer can be made.
// Missing sound is not an error: the sound output then plays nothing and says so once.
// The input reads pointers in the screen's pixels, so it keeps the screen (and its window).
Backend makeSdlBackend(const SdlOptions& options);

}  // namespace sky
