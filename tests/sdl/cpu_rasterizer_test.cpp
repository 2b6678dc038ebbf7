// Telling OpenGL drawn by the CPU from a GPU's, by the names drivers give themselves.
#include "backends/sdl/cpu_rasterizer.hpp"

#include <gtest/gtest.h>

#include "backends/sdl/sdl_handles.hpp"

namespace sky::sdl {
namespace {

TEST(CpuRasterizer, KnownByTheDriversName) {
    struct Case {
        const char* glRenderer;
        bool onCpu;
    };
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

TEST(CpuRasterizer, SdlsOwnCpuRendererIsNotOpenGl) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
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
