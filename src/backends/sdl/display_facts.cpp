/*
 * Collects the facts about OpenGL from SDL, the environment, the X server and the file system. A
 * question without an answer leaves its field empty or false, so the caller has no error to
 * handle.
 */
#include "backends/sdl/display_facts.hpp"

#include <SDL_syswm.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backends/sdl/sdl_handles.hpp"

namespace sky::sdl {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> serverExtensions(SDL_Window& window) {
    SDL_SysWMinfo info;
    // SDL refuses the query unless the version is filled in first.
    SDL_VERSION(&info.version);
    // The subsystem is checked before the X11 display is read, because each window system shares
    // the same union.
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    int count = 0;
    const std::unique_ptr<char*, Release<XFreeExtensionList>> names(XListExtensions(info.info.x11.display, &count));
    if (!names) return {};
    return std::vector<std::string>(names.get(), names.get() + count);
}

}  // namespace

OpenGlFacts openGlFacts(SDL_Window& window) {
    OpenGlFacts facts;
    if (const char* driver = SDL_GetCurrentVideoDriver()) facts.videoDriver = driver;
    facts.serverExtensions = serverExtensions(window);
    facts.alwaysSoftware = environment("LIBGL_ALWAYS_SOFTWARE");
    facts.alwaysIndirect = environment("LIBGL_ALWAYS_INDIRECT");
    facts.galliumDriver = environment("GALLIUM_DRIVER");
    facts.preload = environment("LD_PRELOAD");
    // With an error code, a failed lookup gives false and does not throw.
    std::error_code missing;
    facts.gpuBridge = std::filesystem::exists("/dev/dxg", missing);
    return facts;
}

}  // namespace sky::sdl
