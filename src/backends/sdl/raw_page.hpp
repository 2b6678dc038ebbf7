#pragma once
// A sheet page kept uncompressed beside its PNG (<page>.bgra, written by the sprite packer):
// reading it is a copy from the disk cache, where inflating the PNG was most of the wait for
// the first frame.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "backends/sdl/sdl_handles.hpp"

namespace sky::sdl {

// The uncompressed twin of `png`, when there is one no older than it.
std::optional<std::filesystem::path> rawPageOf(const std::filesystem::path& png);

// The page's pixels as 32-bit BGRA bytes; null with a reason naming the file when it is short,
// not a page or of a size no sheet has.
SurfacePtr readRawPage(const std::filesystem::path& file, std::string& error);

}  // namespace sky::sdl
