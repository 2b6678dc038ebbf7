#include "backends/sdl/cpu_rasterizer.hpp"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace sky::sdl {

namespace {

// The names Mesa gives its CPU rasterizers in GL_RENDERER.
constexpr std::array<std::string_view, 3> cpuRasterizers{"llvmpipe", "softpipe", "Software Rasterizer"};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Mesa's reading of a yes/no variable: anything else is its default, no.
bool yes(std::string_view value) {
    const std::string v = lower(value);
    return v == "1" || v == "true" || v == "yes" || v == "y";
}

bool offers(const OpenGlFacts& facts, std::string_view extension) {
    return std::find(facts.serverExtensions.begin(), facts.serverExtensions.end(), extension) !=
           facts.serverExtensions.end();
}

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

bool rastersOnCpuForSure(const OpenGlFacts& facts) {
    // Mesa's drivers that draw without a device start through the same door as the CPU ones
    // (a Vulkan or Direct3D translation, a host's GPU); one named here may be such a driver.
    const std::string gallium = lower(facts.galliumDriver);
    if (!gallium.empty() && gallium != "llvmpipe" && gallium != "softpipe") return false;
    // A library put before the system's that answers for OpenGL itself (one that draws on a
    // remote GPU for a thin client, say) is beyond what the display says.
    if (lower(facts.preload).find("gl") != std::string::npos) return false;
    // A GPU maker's own OpenGL, which reads none of Mesa's settings.
    if (offers(facts, "NV-GLX")) return false;
    if (yes(facts.alwaysSoftware)) return true;
    // Elsewhere the display's own library decides; indirect drawing happens in the X server.
    if (facts.videoDriver != "x11" || yes(facts.alwaysIndirect) || facts.gpuBridge) return false;
    // Mesa draws on a GPU only through one of these; without them it draws on the CPU.
    return !offers(facts, "DRI3") && !offers(facts, "DRI2");
}

}  // namespace sky::sdl
