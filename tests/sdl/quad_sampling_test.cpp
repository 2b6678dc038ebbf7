// Which quads the window samples without filtering: only those that lay one texel on one pixel.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/sdl_handles.hpp"
#include "backends/sdl/sdl_quads.hpp"
#include "sdl/sdl_test_support.hpp"

namespace sky::sdl {
namespace {

// 8 x 4 world units in a 400 x 200 screen: 50 pixels a unit, world (x, y) is pixel
// (200 + 50 x, 100 - 50 y). The texture is 100 x 50 pixels: a red left half, a blue right half.
const View view{.center = {0, 0}, .safeSize = {8, 4}};
const Vec2 screen{400, 200};

// Paints through a software renderer into a plain surface, so a test can read the pixels from
// memory and needs no window. The one texture is shared by all quads of a test, and its scale mode
// after painting tells how the last batch was sampled.
class QuadSampling : public ::testing::Test {
protected:
    void SetUp() override {
        test::useHeadlessDrivers();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(target);
        renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(picture);
        SDL_FillRect(picture.get(), nullptr, SDL_MapRGB(picture->format, 255, 0, 0));
        const SDL_Rect right{50, 0, 50, 50};
        SDL_FillRect(picture.get(), &right, SDL_MapRGB(picture->format, 0, 0, 255));
        texture.reset(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
        ASSERT_TRUE(texture) << SDL_GetError();
    }
    // The order matters: the texture belongs to the renderer, and the renderer draws into the
    // target. All three must go before SDL's video part is shut down, so they cannot wait for the
    // fixture's destructor. GoogleTest also runs this after a failed SetUp, when some handles are
    // still empty.
    void TearDown() override {
        texture.reset();
        renderer.reset();
        target.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void paint(const std::vector<Quad>& quads) {
        // The size must match the picture made in SetUp, since the quads give their uv in texels.
        const LoadedTexture loaded{texture.get(), 100, 50};
        painter.paint(*renderer, quads, std::span(&loaded, 1), fitView(view, screen), screen);
        // SDL may hold draw commands back in a queue. The tests read the surface directly, so the
        // queue has to be emptied first.
        SDL_RenderFlush(renderer.get());
    }
    SDL_ScaleMode scaleMode() {
        // Starts as a mode no case expects, so a query that fails cannot pass for a right answer.
        SDL_ScaleMode mode = SDL_ScaleModeBest;
        SDL_GetTextureScaleMode(texture.get(), &mode);
        return mode;
    }
    test::Rgba at(int x, int y) {
        // The pitch is in bytes, so the row is found on a byte pointer and only then read as
        // 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
        Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        test::Rgba c{};
        SDL_GetRGB(pixel, target->format, &c.r, &c.g, &c.b);
        return c;
    }

    SurfacePtr target;
    RendererPtr renderer;
    TexturePtr texture;
    QuadPainter painter;
};

Quad whole(Vec2 min, Vec2 max) { return test::box(min, max, {1, 1, 1, 1}, 0, {0, 0}, {100, 50}); }

// Corners run round the quad, so 0 and 1 share one horizontal edge and 2 and 3 the other. Swapping
// the uv within each pair flips the picture left to right and keeps it one texel to a pixel.
Quad mirrored(Quad quad) {
    std::swap(quad.uv[0], quad.uv[1]);
    std::swap(quad.uv[2], quad.uv[3]);
    return quad;
}

Quad turned(Quad quad, float by) {
    for (Vec2& c : quad.corners) c = {c.x - by * c.y, c.y + by * c.x};
    return quad;
}

TEST_F(QuadSampling, OnlyOneTexelToAPixelOnWholePixelsIsDrawnUnfiltered) {
    struct Case {
        const char* what;
        Quad quad;
        SDL_ScaleMode expected;
    };
    // At 50 pixels a unit, x from -1 to 1 is pixel 150 to 250, exactly 100 texels. An edge at 1.02
    // makes it 101 pixels. Edges at -0.99 and 1.01 keep the width at 100 but fall on 150.5 and
    // 250.5, so size alone is not enough.
    const std::vector<Case> cases = {
        {"100 x 50 texels on 100 x 50 pixels", whole({-1, -0.5f}, {1, 0.5f}), SDL_ScaleModeNearest},
        {"the same, mirrored", mirrored(whole({-1, -0.5f}, {1, 0.5f})), SDL_ScaleModeNearest},
        {"twice the size", whole({-2, -1}, {2, 1}), SDL_ScaleModeLinear},
        {"a pixel wider", whole({-1, -0.5f}, {1.02f, 0.5f}), SDL_ScaleModeLinear},
        {"half a pixel off", whole({-0.99f, -0.5f}, {1.01f, 0.5f}), SDL_ScaleModeLinear},
        {"turned", turned(whole({-1, -0.5f}, {1, 0.5f}), 0.1f), SDL_ScaleModeLinear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the opposite mode, so the case passes only if painting sets the mode itself.
        SDL_SetTextureScaleMode(texture.get(), c.expected == SDL_ScaleModeNearest ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        paint({c.quad});
        EXPECT_EQ(scaleMode(), c.expected);
    }
}

// The scale mode belongs to the texture, not to a quad, so it has to change between batches
// without losing or spoiling quads painted earlier.
TEST_F(QuadSampling, QuadsOfBothKindsOnOneTextureAreAllDrawn) {
    // One to one on the left, stretched on the right, one to one again below: three batches.
    paint({whole({-3, 0}, {-1, 1}), whole({0.5f, 0}, {3.5f, 1.5f}), whole({-3, -1.5f}, {-1, -0.5f})});
    // The left quad covers x 50 to 150 and y 50 to 100, with red meeting blue at 100. The
    // stretched one covers x 225 to 375, with the seam at 300. The probes stay clear of the seams,
    // where filtering mixes the colours.
    EXPECT_TRUE(test::near(at(60, 75), {255, 0, 0}));    // left quad, red half
    EXPECT_TRUE(test::near(at(140, 75), {0, 0, 255}));   // left quad, blue half
    EXPECT_TRUE(test::near(at(240, 60), {255, 0, 0}));   // stretched quad
    EXPECT_TRUE(test::near(at(360, 60), {0, 0, 255}));
    EXPECT_TRUE(test::near(at(60, 150), {255, 0, 0}));   // lower quad
    EXPECT_TRUE(test::near(at(140, 150), {0, 0, 255}));
    EXPECT_TRUE(test::near(at(200, 150), {0, 0, 0}));    // nothing drawn there
}

}  // namespace
}  // namespace sky::sdl
