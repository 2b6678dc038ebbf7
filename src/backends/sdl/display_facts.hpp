#pragma once
// Gathers what rastersOnCpuForSure weighs, from the environment and, on X11, one question to
// the X server the window is on: no OpenGL library is loaded.
#include <SDL.h>

#include "backends/sdl/cpu_rasterizer.hpp"

namespace sky::sdl {

OpenGlFacts openGlFacts(SDL_Window& window);

}  // namespace sky::sdl
