#pragma once
// Whether an "accelerated" renderer is OpenGL drawn by the CPU (a machine without a working GPU
// driver, or a virtual display). Such a rasterizer shades every pixel of every sprite in floating
// point on a few threads: on the title it takes a whole core, where SDL's own CPU renderer, which
// copies and blends upright pictures row by row, takes less than half of one and no OpenGL memory.
#include <SDL.h>

#include <string_view>

namespace sky::sdl {

// From the GL_RENDERER string of an OpenGL context.
bool rastersOnCpu(std::string_view glRenderer);

// Asks the renderer's own context; false for a renderer that is not OpenGL.
bool rastersOnCpu(SDL_Renderer& renderer);

}  // namespace sky::sdl
