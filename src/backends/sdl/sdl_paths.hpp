#pragma once
// File names as the backend hands them to SDL.
#include <filesystem>
#include <string>

namespace sky::sdl {

// Content names are relative to the assets folder unless the engine already made them absolute.
inline std::filesystem::path resolveAsset(const std::filesystem::path& root, const std::filesystem::path& file) {
    return file.is_absolute() || root.empty() ? file : root / file;
}

// SDL takes UTF-8 on every platform, which the native string is not on Windows.
inline std::string utf8(const std::filesystem::path& file) {
    const std::u8string text = file.u8string();
    return {text.begin(), text.end()};
}

}  // namespace sky::sdl
