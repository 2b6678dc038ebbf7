// The screenshot on a full disk: the old picture stays, no partial file is left, and the
// failure says which file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>

#include "backends/sdl/png_file.hpp"
#include "sdl_test_support.hpp"
#include "support/file_limit.hpp"

namespace {

// Lets unique_ptr free a surface the way SDL requires; plain delete would be wrong for it.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Noise does not compress: the PNG is about as large as the pixels, 48 KiB here.
Surface noise(int size, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 24, SDL_PIXELFORMAT_RGB24));
    // The generator is fully defined by the standard, so a seed gives the same noise on every run.
    // Different seeds give different pictures, which is how the full disk test can tell the old
    // file from a new one.
    std::mt19937 rng(seed);
    auto* p = static_cast<unsigned char*>(s->pixels);
    // Counts whole rows by pitch, so any padding at the end of a row is filled too.
    for (int i = 0; i < s->pitch * s->h; ++i) p[i] = static_cast<unsigned char>(rng());
    return s;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PngFile, ACaptureIsAWholePngThatReadsBack) {
    sky::sdl::test::ScratchDir dir;
    const auto file = dir.path() / "screenshot.png";
    std::string error;
    auto picture = noise(64, 1);
    ASSERT_TRUE(sky::sdl::savePng(*picture, file, error)) << error;
    Surface back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, 64);
    EXPECT_EQ(back->h, 64);
}

TEST(PngFile, AFullDiskKeepsTheLastScreenshot) {
    sky::sdl::test::ScratchDir dir;
    const auto file = dir.path() / "screenshot.png";
    std::string error;
    ASSERT_TRUE(sky::sdl::savePng(*noise(128, 1), file, error)) << error;
    const std::string good = readAll(file);
    {
        // 16 KiB is about a third of the noise picture, so the write has to fail partway, after
        // some bytes have gone out. The block keeps the limit to this one save.
        test::FileSizeLimit full(16 * 1024);
        EXPECT_FALSE(sky::sdl::savePng(*noise(128, 2), file, error));
    }
    EXPECT_EQ(readAll(file), good) << "the old picture is untouched";
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "screenshot.png") << "only the old picture is left in the folder";
    // The failing name is the partial file's: the new picture is written beside the old one, which
    // is why a failure leaves the old one whole.
    EXPECT_NE(error.find("screenshot.png.partial"), std::string::npos) << error;
}
