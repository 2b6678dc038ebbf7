#include "backends/sdl/cpu_rasterizer.hpp"

#include <SDL_opengl.h>

#include <array>

namespace sky::sdl {

namespace {

// The names Mesa gives its CPU rasterizers in GL_RENDERER.
constexpr std::array<std::string_view, 3> cpuRasterizers{"llvmpipe", "softpipe", "Software Rasterizer"};

}  // namespace

bool rastersOnCpu(std::string_view glRenderer) {
    for (std::string_view name : cpuRasterizers)
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

bool rastersOnCpu(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !info.name) return false;
    if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;  // opengl, opengles2
    // SDL leaves its renderer's context current on this thread.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const GLubyte* name = getString(GL_RENDERER);
    return name && rastersOnCpu(reinterpret_cast<const char*>(name));
}

}  // namespace sky::sdl
