#pragma once
// Whether an "accelerated" renderer is OpenGL drawn by the CPU (a machine without a working GPU
// driver, or a virtual display). Such a rasterizer shades every pixel of every sprite in floating
// point on a few threads: on the title it takes a whole core, where SDL's own CPU renderer, which
// copies and blends upright pictures row by row, takes less than half of one and no OpenGL memory.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace sky::sdl {

// From the GL_RENDERER string of an OpenGL context.
bool rastersOnCpu(std::string_view glRenderer);

// Asks the renderer's own context; false for a renderer that is not OpenGL.
bool rastersOnCpu(SDL_Renderer& renderer);

// What can be learnt of the OpenGL here without loading it: the settings Mesa's library reads
// and what the display offers it. Making an OpenGL renderer only to read its name costs about
// 100 ms and 65 MiB at the start on a machine without a GPU (see display_facts.hpp).
struct OpenGlFacts {
    std::string videoDriver;                    // SDL's: "x11", "wayland", ...
    std::vector<std::string> serverExtensions;  // the X server's; empty for another driver
    std::string alwaysSoftware;                 // LIBGL_ALWAYS_SOFTWARE
    std::string alwaysIndirect;                 // LIBGL_ALWAYS_INDIRECT
    std::string galliumDriver;                  // GALLIUM_DRIVER
    std::string preload;                        // LD_PRELOAD
    bool gpuBridge = false;                     // a virtual machine's door to its host's GPU (/dev/dxg)
};

// True only where OpenGL cannot be anything but drawn by the CPU; false wherever a GPU might
// draw it, which only a context's GL_RENDERER can settle.
bool rastersOnCpuForSure(const OpenGlFacts& facts);

}  // namespace sky::sdl
