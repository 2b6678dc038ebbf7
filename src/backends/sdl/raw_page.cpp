#include "backends/sdl/raw_page.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>
#include <utility>

#include "backends/sdl/sdl_paths.hpp"

namespace sky::sdl {

namespace {

constexpr std::array<char, 8> kTag{'S', 'K', 'Y', 'P', 'A', 'G', 'E', '1'};
constexpr std::size_t kHeader = 16;
constexpr Uint32 kLargestSide = 16384;  // past any texture a GPU takes: the file is not a page

Uint32 littleEndian(const unsigned char* bytes) {
    return Uint32(bytes[0]) | Uint32(bytes[1]) << 8 | Uint32(bytes[2]) << 16 | Uint32(bytes[3]) << 24;
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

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

std::optional<RawPage> RawPage::open(const std::filesystem::path& file, std::string& error) {
    const std::string name = utf8(file);
    // Without blocking: a FIFO in a page's place would otherwise wait for a writer for ever.
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat info {};
    if (in.fd < 0 || ::fstat(in.fd, &info) != 0) {
        error = name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = name + ": is not a regular file";
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    if (length < kHeader) {
        error = name + ": cannot read its header";
        return std::nullopt;
    }
    void* mapping = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, in.fd, 0);
    if (mapping == MAP_FAILED) {
        error = name + ": cannot map it: " + std::strerror(errno);
        return std::nullopt;
    }
    RawPage page(mapping, length);
    const auto* bytes = static_cast<const unsigned char*>(mapping);
    if (std::memcmp(bytes, kTag.data(), kTag.size()) != 0) {
        error = name + ": not a sheet page (no SKYPAGE1 tag)";
        return std::nullopt;
    }
    const Uint32 width = littleEndian(bytes + 8), height = littleEndian(bytes + 12);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
        error = name + ": a page of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return std::nullopt;
    }
    const std::size_t row = std::size_t{width} * 4;
    if (length < kHeader + row * height) {
        error = name + ": ends at row " + std::to_string((length - kHeader) / row) + " of " + std::to_string(height);
        return std::nullopt;
    }
    // Read ahead into the disk cache on this thread, so the upload finds the pixels there.
    ::madvise(mapping, length, MADV_WILLNEED);
    // SDL only reads a surface it is handed pixels for; the mapping itself is read-only.
    page.surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(bytes + kHeader), static_cast<int>(width),
                                                            static_cast<int>(height), 32, static_cast<int>(row),
                                                            SDL_PIXELFORMAT_BGRA32));
    if (!page.surface_) {
        error = name + ": " + sdlError();
        return std::nullopt;
    }
    return page;
}

RawPage::RawPage(RawPage&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)), length_(other.length_), surface_(std::move(other.surface_)) {}

RawPage& RawPage::operator=(RawPage&& other) noexcept {
    if (this != &other) {
        unmap();
        mapping_ = std::exchange(other.mapping_, nullptr);
        length_ = other.length_;
        surface_ = std::move(other.surface_);
    }
    return *this;
}

RawPage::~RawPage() { unmap(); }

void RawPage::unmap() {
    surface_.reset();  // it points into the mapping
    if (mapping_) ::munmap(mapping_, length_);
    mapping_ = nullptr;
}

}  // namespace sky::sdl
