#include "backends/sdl/raw_page.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "backends/sdl/sdl_paths.hpp"

namespace sky::sdl {

namespace {

constexpr std::array<char, 8> kTag{'S', 'K', 'Y', 'P', 'A', 'G', 'E', '1'};
constexpr Uint32 kLargestSide = 16384;  // past any texture a GPU takes: the file is not a page

Uint32 littleEndian(const unsigned char* bytes) {
    return Uint32(bytes[0]) | Uint32(bytes[1]) << 8 | Uint32(bytes[2]) << 16 | Uint32(bytes[3]) << 24;
}

}  // namespace

std::optional<std::filesystem::path> rawPageOf(const std::filesystem::path& png) {
    if (png.extension() != ".png") return std::nullopt;
    std::filesystem::path raw = png;
    raw.replace_extension(".bgra");
    std::error_code rawError, pngError;
    const auto rawTime = std::filesystem::last_write_time(raw, rawError);
    const auto pngTime = std::filesystem::last_write_time(png, pngError);
    // A PNG redrawn by hand after the packer ran is the one to believe.
    if (rawError || (!pngError && rawTime < pngTime)) return std::nullopt;
    return raw;
}

SurfacePtr readRawPage(const std::filesystem::path& file, std::string& error) {
    const std::string name = utf8(file);
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 16> head{};
    if (!in || !in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        error = name + ": cannot read its header";
        return nullptr;
    }
    if (std::memcmp(head.data(), kTag.data(), kTag.size()) != 0) {
        error = name + ": not a sheet page (no SKYPAGE1 tag)";
        return nullptr;
    }
    const Uint32 width = littleEndian(head.data() + 8), height = littleEndian(head.data() + 12);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
        error = name + ": a page of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return nullptr;
    }
    SurfacePtr page(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                   SDL_PIXELFORMAT_BGRA32));
    if (!page) {
        error = name + ": " + sdlError();
        return nullptr;
    }
    const std::size_t row = std::size_t{width} * 4;
    auto* pixels = static_cast<char*>(page->pixels);
    for (Uint32 y = 0; y < height; ++y) {
        if (!in.read(pixels + std::size_t(y) * std::size_t(page->pitch), static_cast<std::streamsize>(row))) {
            error = name + ": ends at row " + std::to_string(y) + " of " + std::to_string(height);
            return nullptr;
        }
    }
    return page;
}

}  // namespace sky::sdl
