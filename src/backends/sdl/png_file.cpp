/*
 * Encodes a surface to PNG in memory and then hands the finished bytes to replaceFile. SDL_image
 * writes through an SDL_RWops whose callbacks find their Buffer, and through it the caller's
 * string, in the stream's user data.
 */
#include "backends/sdl/png_file.hpp"

#include <SDL_image.h>

#include <memory>
#include <string>

#include "backends/sdl/sdl_paths.hpp"
#include "engine/file_write.hpp"

namespace sky::sdl {

namespace {

// An SDL stream into a growing string: the picture is encoded whole in memory first, so that
// the file is written, and checked, in one place.
struct Buffer {
    std::string& bytes;
    Sint64 pos = 0;
};

Buffer& bufferOf(SDL_RWops* rw) { return *static_cast<Buffer*>(rw->hidden.unknown.data1); }

Sint64 bufferSize(SDL_RWops* rw) { return static_cast<Sint64>(bufferOf(rw).bytes.size()); }

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = bufferOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? b.pos : bufferSize(rw);
    // SDL_SetError returns -1, which is also how a seek reports failure.
    if (base + offset < 0) return SDL_SetError("seek before the start");
    b.pos = base + offset;
    return b.pos;
}

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = bufferOf(rw);
    const std::size_t n = size * count;
    const auto at = static_cast<std::size_t>(b.pos);
    // Grows the string only when the write passes its end: 13 bytes at position 8 need 21, while 4
    // bytes at position 10 of 100 overwrite in place.
    if (b.bytes.size() < at + n) b.bytes.resize(at + n);
    b.bytes.replace(at, n, static_cast<const char*>(data), n);
    b.pos += static_cast<Sint64>(n);
    return count;
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int bufferClose(SDL_RWops*) { return 0; }

struct FreeRw {
    // Frees the stream's own struct without calling its close callback.
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};

}  // namespace

bool encodePng(SDL_Surface& picture, std::string& bytes, std::string& error) {
    std::unique_ptr<SDL_RWops, FreeRw> rw(SDL_AllocRW());
    if (!rw) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    // Positions count from the start of the string, so old bytes would trail behind a shorter
    // picture.
    bytes.clear();
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    Buffer buffer{bytes};
    rw->hidden.unknown.data1 = &buffer;
    // The 0 leaves the stream open, as the unique_ptr owns it.
    if (IMG_SavePNG_RW(&picture, rw.get(), 0) != 0) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }
    return true;
}

bool savePng(SDL_Surface& picture, const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (!encodePng(picture, bytes, error)) return false;
    return replaceFile(file, bytes, error);
}

}  // namespace sky::sdl
