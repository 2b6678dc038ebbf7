/*
 * Converts float colours to SDL's 8-bit ones, clamping to 0..1 and rounding, so 0.5 becomes 128.
 */
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/math.hpp"

namespace sky::sdl {

inline Uint8 toByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

inline SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

}  // namespace sky::sdl
