// Sheets decoded ahead for a scene, uploaded on first use and let go by the next scene.
#include "backends/sdl/sdl_textures.hpp"

#include <gtest/gtest.h>

#include "sdl/sdl_test_support.hpp"

namespace sky::sdl {
namespace {

using test::Rgba;

class Sheets : public ::testing::Test {
protected:
    void SetUp() override {
        test::useHeadlessDrivers();
        ASSERT_TRUE(video.ok()) << SDL_GetError();
        window.reset(SDL_CreateWindow("sheets", 0, 0, 64, 64, 0));
        ASSERT_TRUE(window) << SDL_GetError();
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(renderer) << SDL_GetError();
        for (int n = 1; n <= 3; ++n) {
            files.push_back(dir.path() / ("sheet" + std::to_string(n) + ".png"));
            test::writePng(files.back(), n, 2 * n, std::vector<Rgba>(static_cast<std::size_t>(2 * n * n), {255, 0, 0}));
        }
    }

    test::ScratchDir dir;
    Subsystem video{SDL_INIT_VIDEO};
    WindowPtr window;
    RendererPtr renderer;
    std::vector<std::filesystem::path> files;
};

TEST_F(Sheets, NamedSheetsDecodeAheadAndTheNextSceneLetsTheRestGo) {
    TextureCache cache(*renderer);
    cache.keepOnly({files[0], files[1]});
    EXPECT_EQ(cache.decoding(), 2u);
    EXPECT_EQ(cache.held(), 0u);

    const LoadedTexture second = cache.get(files[1]);
    ASSERT_NE(second.texture, nullptr);
    EXPECT_EQ(second.width, 2);
    EXPECT_EQ(second.height, 4);
    EXPECT_EQ(cache.held(), 1u);
    EXPECT_EQ(cache.decoding(), 1u);

    // The next scene draws the second and third: the first goes, decoded or not.
    cache.keepOnly({files[1], files[2]});
    EXPECT_EQ(cache.held(), 1u);
    EXPECT_EQ(cache.decoding(), 1u);
    EXPECT_EQ(cache.get(files[1]).texture, second.texture) << "kept, not decoded again";
    EXPECT_EQ(cache.get(files[2]).width, 3);

    cache.keepOnly({});
    EXPECT_EQ(cache.held(), 0u);
    EXPECT_EQ(cache.decoding(), 0u);
}

TEST_F(Sheets, HiddenSheetsWaitForTheFirstFrameUnlessAFrameDrawsThemFirst) {
    TextureCache cache(*renderer);
    cache.keepOnly({files[0]}, {files[1], files[2], files[0]});
    EXPECT_EQ(cache.decoding(), 1u);
    EXPECT_EQ(cache.waiting(), 2u) << "the first file is decoding already";

    EXPECT_EQ(cache.get(files[2]).height, 6) << "drawn before its turn: read at once";
    EXPECT_EQ(cache.waiting(), 1u);

    cache.startLater();
    EXPECT_EQ(cache.waiting(), 0u);
    EXPECT_EQ(cache.decoding(), 2u);
    EXPECT_EQ(cache.get(files[1]).height, 4);

    // A scene that hides only the first lets the others go and keeps the first's decode going.
    cache.keepOnly({}, {files[0]});
    EXPECT_EQ(cache.held(), 0u);
    EXPECT_EQ(cache.decoding(), 1u);
    EXPECT_EQ(cache.waiting(), 0u);
    // One that hides only the third: the first's decode is let go, the third's waits.
    cache.keepOnly({}, {files[2]});
    EXPECT_EQ(cache.held(), 0u);
    EXPECT_EQ(cache.decoding(), 0u);
    EXPECT_EQ(cache.waiting(), 1u);
}

TEST_F(Sheets, ASheetNoSceneNamedStillLoadsWhenDrawn) {
    TextureCache cache(*renderer);
    cache.keepOnly({files[0]});
    const LoadedTexture third = cache.get(files[2]);
    ASSERT_NE(third.texture, nullptr);
    EXPECT_EQ(third.height, 6);
    EXPECT_EQ(cache.held(), 1u);
}

TEST_F(Sheets, AMissingSheetIsRememberedAsMissing) {
    TextureCache cache(*renderer);
    const auto missing = dir.path() / "missing.png";
    cache.keepOnly({missing});
    EXPECT_EQ(cache.get(missing).texture, nullptr);
    EXPECT_EQ(cache.decoding(), 0u);
    EXPECT_EQ(cache.held(), 1u) << "so it is not tried again every frame";
}

}  // namespace
}  // namespace sky::sdl
