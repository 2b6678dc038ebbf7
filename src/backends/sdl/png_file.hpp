#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

namespace sky::sdl {

// The picture as the bytes of a PNG file.
bool encodePng(SDL_Surface& picture, std::string& bytes, std::string& error);

// Writes the picture beside its destination and renames it over the old file, so a capture
// replaces the previous one whole and a failed write (a full disk, a size limit) leaves the
// old picture as it was and no partial file behind.
bool savePng(SDL_Surface& picture, const std::filesystem::path& file, std::string& error);

}  // namespace sky::sdl
