#include <cstdlib>

#include "backends/sdl/sdl_backend.hpp"
#include "window.hpp"

namespace app {

std::optional<sky::Backend> makeWindowBackend(const Options& options, const std::filesystem::path& assets, std::string& why) {
    sky::SdlOptions sdl;
    sdl.fullscreen = options.fullscreen;
    sdl.software = options.renderer == "software";
    // A headless run with pictures draws off screen and as fast as it can.
    sdl.offscreen = options.headless;
    if (options.headless) {
        // No display is needed for pictures, nor a sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    sdl.assetsRoot = assets;
    try {
        return sky::makeSdlBackend(sdl);
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

}  // namespace app
