#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

namespace sky::sdl {

// Writes the picture beside its destination and renames it over the old file, so a capture
// replaces the previous one whole and a failed write leaves the old picture as it was.
bool savePng(SDL_Surface& picture, const std::filesystem::path& file, std::string& error);

}  // namespace sky::sdl
