#pragma once
// Helpers for the desktop-window tests: a scratch folder, tiny pictures and sounds made on
// the spot, and a way to read a captured frame back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "backends/sdl/sdl_backend.hpp"

namespace sky::sdl::test {

// The tests need no display and no sound card; ctest sets these, a direct run may not.
inline void useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline SdlOptions headlessOptions(int width = 400, int height = 300) {
    return {.width = width, .height = height, .software = true, .vsync = false, .offscreen = true};
}

class ScratchDir {
public:
    ScratchDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("sky_sdl_" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Rgba {
    Uint8 r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(Rgba, Rgba) = default;
};

inline std::ostream& operator<<(std::ostream& out, Rgba c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Pixels row by row from the top left, as an image file holds them.
inline void writePng(const std::filesystem::path& file, int width, int height, const std::vector<Rgba>& pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixels[static_cast<std::size_t>(y * width + x)];
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const int saved = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    ASSERT_EQ(saved, 0) << IMG_GetError();
}

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) {
            ADD_FAILURE() << "cannot load " << file << ": " << IMG_GetError();
            return;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        width_ = rgba->w;
        height_ = rgba->h;
        for (int y = 0; y < height_; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < width_; ++x)
                pixels_.push_back({row[x * 4 + 0], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
        }
        SDL_FreeSurface(rgba);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
};

// Rasterisers differ by a step or two in rounding; a wrong colour is off by far more.
inline ::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 3) {
    const auto off = [&](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
    return ::testing::AssertionSuccess();
}

// An axis-aligned world rectangle, corners in the engine's order (bottom-left first,
// counter-clockwise), with uv spanning the pixel rectangle [u0, u1] x [v0, v1] of a texture.
inline Quad box(Vec2 min, Vec2 max, Color color, int texture = -1, Vec2 uvMin = {}, Vec2 uvMax = {}) {
    Quad quad;
    quad.texture = texture;
    quad.color = color;
    quad.corners[0] = {min.x, min.y};
    quad.corners[1] = {max.x, min.y};
    quad.corners[2] = {max.x, max.y};
    quad.corners[3] = {min.x, max.y};
    quad.uv[0] = {uvMin.x, uvMax.y};
    quad.uv[1] = {uvMax.x, uvMax.y};
    quad.uv[2] = {uvMax.x, uvMin.y};
    quad.uv[3] = {uvMin.x, uvMin.y};
    return quad;
}

inline int linesMentioning(const std::string& log, const std::string& text) {
    std::istringstream lines(log);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos;
    return count;
}

// A mono 16-bit tone, long enough to still be playing while a test looks.
inline void writeWav(const std::filesystem::path& file, double seconds = 1.0) {
    const std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
}

}  // namespace sky::sdl::test
