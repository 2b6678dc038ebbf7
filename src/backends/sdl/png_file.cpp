#include "backends/sdl/png_file.hpp"

#include <SDL_image.h>

#include <system_error>

#include "backends/sdl/sdl_paths.hpp"

namespace sky::sdl {

bool savePng(SDL_Surface& picture, const std::filesystem::path& file, std::string& error) {
    std::filesystem::path partial = file;
    partial += ".partial";
    std::error_code ignored;

    if (IMG_SavePNG(&picture, utf8(partial).c_str()) != 0) {
        error = "cannot write " + utf8(file) + ": " + IMG_GetError();
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code failed;
    std::filesystem::rename(partial, file, failed);
    if (failed) {
        error = "cannot replace " + utf8(file) + ": " + failed.message();
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

}  // namespace sky::sdl
