// Telling OpenGL drawn by the CPU from a GPU's, by the names drivers give themselves.
#include "backends/sdl/cpu_rasterizer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/sdl_handles.hpp"

namespace sky::sdl {
namespace {

TEST(CpuRasterizer, KnownByTheDriversName) {
    struct Case {
        const char* glRenderer;
        bool onCpu;
    };
    // Words shared by both kinds must not decide: "LLVM" also stands in the AMD GPU's name, and
    // "Mesa" in the Intel one's. An empty name counts as a GPU.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(rastersOnCpu(c.glRenderer), c.onCpu) << c.glRenderer;
}

// Before any OpenGL is loaded only a sure answer may skip the context: every case a GPU might
// draw must come out false, so that the context is made and its GL_RENDERER read.
TEST(CpuRasterizer, KnownBeforeOpenGlIsLoadedOnlyWhereNoGpuCanDraw) {
    // GLX alone is no sign of a GPU: this list has it and is still expected to give a sure answer.
    // The lists below add to a copy of it, so each differs only in the extensions that hint at a
    // GPU.
    const std::vector<std::string> virtualDisplay{"BIG-REQUESTS", "Composite", "GLX", "MIT-SHM", "Present", "RANDR",
                                                  "RENDER", "XInputExtension", "XVideo"};
    std::vector<std::string> mesaGpu = virtualDisplay;
    mesaGpu.insert(mesaGpu.end(), {"DRI2", "DRI3"});
    // Only DRI2, without DRI3: either list must be enough to make the answer unsure.
    std::vector<std::string> olderGpu = virtualDisplay;
    olderGpu.push_back("DRI2");
    std::vector<std::string> makersGpu = virtualDisplay;
    makersGpu.insert(makersGpu.end(), {"NV-CONTROL", "NV-GLX"});

    struct Case {
        const char* what;
        OpenGlFacts facts;
        // False means "not known yet", not "a GPU draws".
        bool sure;
    };
    // Fields not named in a case keep their defaults, so neighbouring cases differ by one fact and
    // show which one outweighs which. "1", "Yes" and "true" turn the software setting on, and that
    // beats the DRI extensions. It does not beat the NV extensions or a named translating driver.
    // "0" and "false" only take the setting away: the extensions then decide, which gives false
    // beside a GPU and true on the virtual display. The last two cases both preload a library, so
    // it is the library named that counts, not that one is there.
    const Case cases[] = {
        {"a virtual X display", {.videoDriver = "x11", .serverExtensions = virtualDisplay}, true},
        {"an X server without GLX", {.videoDriver = "x11", .serverExtensions = {"MIT-SHM", "RENDER"}}, true},
        {"an X server on a GPU", {.videoDriver = "x11", .serverExtensions = mesaGpu}, false},
        {"an older X server on a GPU", {.videoDriver = "x11", .serverExtensions = olderGpu}, false},
        {"a GPU maker's own OpenGL", {.videoDriver = "x11", .serverExtensions = makersGpu}, false},
        {"a GPU maker's OpenGL ignores Mesa's setting",
         {.videoDriver = "x11", .serverExtensions = makersGpu, .alwaysSoftware = "1"}, false},
        {"Mesa told to draw on the CPU beside a GPU",
         {.videoDriver = "x11", .serverExtensions = mesaGpu, .alwaysSoftware = "1"}, true},
        {"the setting in words, any case", {.videoDriver = "x11", .serverExtensions = mesaGpu, .alwaysSoftware = "Yes"}, true},
        {"the setting turned off", {.videoDriver = "x11", .serverExtensions = mesaGpu, .alwaysSoftware = "0"}, false},
        {"the setting turned off, no GPU", {.videoDriver = "x11", .serverExtensions = virtualDisplay, .alwaysSoftware = "false"}, true},
        {"Wayland, which only a context can tell", {.videoDriver = "wayland"}, false},
        {"Wayland told to draw on the CPU", {.videoDriver = "wayland", .alwaysSoftware = "true"}, true},
        {"drawn by the X server", {.videoDriver = "x11", .serverExtensions = virtualDisplay, .alwaysIndirect = "1"}, false},
        {"a virtual machine's door to its host's GPU",
         {.videoDriver = "x11", .serverExtensions = virtualDisplay, .gpuBridge = true}, false},
        {"a CPU driver named", {.videoDriver = "x11", .serverExtensions = virtualDisplay, .galliumDriver = "llvmpipe"}, true},
        {"a translating driver named",
         {.videoDriver = "x11", .serverExtensions = virtualDisplay, .galliumDriver = "zink"}, false},
        {"a translating driver named with the CPU setting",
         {.videoDriver = "x11", .serverExtensions = mesaGpu, .alwaysSoftware = "1", .galliumDriver = "d3d12"}, false},
        {"OpenGL answered by a preloaded library",
         {.videoDriver = "x11", .serverExtensions = virtualDisplay, .preload = "/opt/remote/lib/libremotegl.so"}, false},
        {"some other library preloaded",
         {.videoDriver = "x11", .serverExtensions = virtualDisplay, .preload = "/tmp/present_hook.so"}, true},
    };
    // The description goes into the message because all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(rastersOnCpuForSure(c.facts), c.sure) << c.what;
}

// This renderer does draw on the CPU, yet the answer must be false: the question is about OpenGL,
// and SDL's software renderer does not use it.
TEST(CpuRasterizer, SdlsOwnCpuRendererIsNotOpenGl) {
    // SDL counts the starts of a subsystem, so this one is paired with the quit at the end of the
    // test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The block makes both handles let go before the video subsystem is shut down. The
        // renderer is declared after its window and so is destroyed before it, the order SDL
        // needs.
        const WindowPtr window(SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
        ASSERT_TRUE(window) << SDL_GetError();
        const RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(renderer) << SDL_GetError();
        EXPECT_FALSE(rastersOnCpu(*renderer));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace sky::sdl
