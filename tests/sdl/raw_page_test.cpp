// Pages read uncompressed beside their PNGs, and the PNG believed whenever that copy is in doubt.
#include "backends/sdl/raw_page.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <chrono>
#include <cstring>

#include "backends/sdl/sdl_textures.hpp"
#include "sdl/sdl_test_support.hpp"

namespace sky::sdl {
namespace {

using test::Rgba;

// What the sprite packer writes: tag, width and height little-endian, then B, G, R, A bytes.
std::string rawBytes(Uint32 width, Uint32 height, const std::vector<Rgba>& pixels) {
    // The header is 16 bytes: 8 of tag and 4 for each size. A 3 x 2 page is therefore 16 + 24 = 40
    // bytes long.
    std::string bytes = "SKYPAGE1";
    for (Uint32 v : {width, height})
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xff);
    // The casts are needed because a braced list does not allow narrowing from Uint8 to char.
    for (Rgba c : pixels) bytes += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), static_cast<char>(c.a)};
    return bytes;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be opened right after.
    std::ofstream(file, std::ios::binary) << bytes;
}

Rgba pixelOf(const SDL_Surface& surface, int x, int y) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    Uint32 value = 0;
    // Copying avoids reading bytes through a pointer of another type. It assumes four bytes a
    // pixel.
    std::memcpy(&value, row + x * 4, 4);
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// The channels of each pixel differ, so a swapped order shows. The second pixel keeps its colour
// at alpha 0, so colours multiplied by alpha would show as well.
const std::vector<Rgba> kPixels{{10, 20, 30, 255}, {40, 50, 60, 0}, {70, 80, 90, 128},
                                {100, 110, 120, 255}, {130, 140, 150, 1}, {160, 170, 180, 254}};

TEST(RawPage, HoldsThePixelsRowByRowFromTheTop) {
    test::ScratchDir dir;
    const auto file = dir.path() / "page.bgra";
    writeFile(file, rawBytes(3, 2, kPixels));
    std::string error;
    std::optional<RawPage> page = RawPage::open(file, error);
    ASSERT_TRUE(page) << error;
    // Moved, as a decode hands it on: the pixels stay mapped with it.
    const RawPage moved = std::move(*page);
    // Destroys the page that was moved from while the new owner lives on: it must not take the
    // pixels with it.
    page.reset();
    const SDL_Surface& surface = moved.surface();
    ASSERT_EQ(surface.w, 3);
    ASSERT_EQ(surface.h, 2);
    // Pixel i sits at column i % 3 and row i / 3, so number 4 is at (1, 1).
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pixelOf(surface, i % 3, i / 3), kPixels[std::size_t(i)]) << "pixel " << i;
}

TEST(RawPage, ABrokenFileIsNamedWithWhatIsWrong) {
    const std::string good = rawBytes(3, 2, kPixels);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each case breaks one thing. Ten bytes end inside the width. The other tag is as long as the
    // right one, so only its letters differ. Cutting 5 bytes leaves 19 of the 24 pixel bytes,
    // which is one whole row of 12 and part of the next, hence row 1 of 2.
    const Case cases[] = {
        {"short header", good.substr(0, 10), "cannot read its header"},
        {"other tag", "PNGPAGE1" + good.substr(8), "not a sheet page"},
        {"no pixels", rawBytes(0, 2, {}), "a page of 0x2 pixels"},
        {"cut short", good.substr(0, good.size() - 5), "ends at row 1 of 2"},
    };
    test::ScratchDir dir;
    for (const Case& c : cases) {
        const auto file = dir.path() / "page.bgra";
        writeFile(file, c.bytes);
        std::string error;
        EXPECT_FALSE(RawPage::open(file, error)) << c.what;
        EXPECT_NE(error.find("page.bgra"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(RawPage, OnlyATwinNoOlderThanItsPngIsTaken) {
    test::ScratchDir dir;
    // The extra dot in the name checks that only the last extension is replaced.
    const auto png = dir.path() / "sheet.1.png", raw = dir.path() / "sheet.1.bgra";
    test::writePng(png, 3, 2, kPixels);
    EXPECT_FALSE(rawPageOf(png)) << "no twin";
    writeFile(raw, rawBytes(3, 2, kPixels));
    ASSERT_TRUE(rawPageOf(png));
    EXPECT_EQ(*rawPageOf(png), raw);
    // Five seconds is more than the coarseness of file times, so the PNG is clearly the newer one.
    std::filesystem::last_write_time(png, std::filesystem::last_write_time(raw) + std::chrono::seconds(5));
    EXPECT_FALSE(rawPageOf(png)) << "the PNG was drawn again after the packer ran";
}

class RawSheets : public ::testing::Test {
protected:
    void SetUp() override {
        test::useHeadlessDrivers();
        ASSERT_TRUE(video.ok()) << SDL_GetError();
        window.reset(SDL_CreateWindow("raw", 0, 0, 16, 16, 0));
        ASSERT_TRUE(window) << SDL_GetError();
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(renderer) << SDL_GetError();
    }

    Rgba drawnAt(const LoadedTexture& loaded, int x, int y) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer.get(), loaded.texture, nullptr, nullptr);
        Uint8 rgba[4] = {};
        // The picture is stretched over the 16 x 16 window, so texel (1, 1) of a 2 x 2 sheet is
        // read at pixel (8, 8), the first pixel of its block.
        const SDL_Rect at{x * 16 / static_cast<int>(loaded.width), y * 16 / static_cast<int>(loaded.height), 1, 1};
        SDL_RenderReadPixels(renderer.get(), &at, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // Members are destroyed from the last to the first: renderer, window, video subsystem, then
    // the folder. That is the order SDL needs, so the fixture has no TearDown; keep it when adding
    // members.
    test::ScratchDir dir;
    Subsystem video{SDL_INIT_VIDEO};
    WindowPtr window;
    RendererPtr renderer;
};

TEST_F(RawSheets, TheSheetIsDrawnFromItsTwinAndFromThePngWhenTheTwinIsBroken) {
    // The PNG is red and its twin blue, so the colour drawn tells which file was read.
    const std::vector<Rgba> red(4, {255, 0, 0}), blue(4, {0, 0, 255});
    const auto png = dir.path() / "sheet.png", raw = dir.path() / "sheet.bgra";
    test::writePng(png, 2, 2, red);
    writeFile(raw, rawBytes(2, 2, blue));
    {
        // This cache ends with its block, before the twin is rewritten. The second half makes a
        // new one, so its answer cannot come from a texture already loaded.
        TextureCache cache(*renderer);
        const LoadedTexture loaded = cache.get(png);
        ASSERT_NE(loaded.texture, nullptr);
        EXPECT_EQ(drawnAt(loaded, 1, 1), (Rgba{0, 0, 255})) << "the twin is what is read";
    }
    // The 32-byte page keeps its 16-byte header and a single pixel: the header reads well and the
    // pixels run out.
    writeFile(raw, rawBytes(2, 2, blue).substr(0, 20));
    // Makes the broken twin clearly newer than the PNG. Otherwise it might be passed over for its
    // age, and the fallback for broken content would go untested.
    std::filesystem::last_write_time(raw, std::filesystem::last_write_time(png) + std::chrono::seconds(5));
    testing::internal::CaptureStderr();
    TextureCache cache(*renderer);
    const LoadedTexture loaded = cache.get(png);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(loaded.texture, nullptr);
    EXPECT_EQ(drawnAt(loaded, 1, 1), (Rgba{255, 0, 0})) << "the PNG, since the twin is cut short";
    // The log must name both the twin with its fault and the PNG used in its place.
    EXPECT_NE(log.find("sheet.bgra: ends at row"), std::string::npos) << log;
    EXPECT_NE(log.find("sheet.png instead"), std::string::npos) << log;
}

}  // namespace
}  // namespace sky::sdl
