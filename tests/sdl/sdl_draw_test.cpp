// Frames drawn by the desktop backend, captured and read back pixel by pixel.
#include <gtest/gtest.h>

#include "sdl/sdl_test_support.hpp"

namespace sky::sdl::test {
namespace {

constexpr Color red{1, 0, 0, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color blue{0, 0, 1, 1};
constexpr Color yellow{1, 1, 0, 1};
constexpr Rgba black{0, 0, 0};
constexpr Rgba backdrop{51, 102, 153};

// A safe area of 8 x 4 world units: in the 400 x 300 window one unit is 50 pixels, and
// world (x, y) lands on pixel (200 + 50 x, 150 - 50 y).
View testView() { return {.center = {0, 0}, .safeSize = {8, 4}, .background = {0.2f, 0.4f, 0.6f, 1}}; }

DrawList emptyFrame() {
    DrawList list;
    list.view = testView();
    return list;
}

class SdlDraw : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessDrivers();
        SdlOptions options = headlessOptions();
        options.assetsRoot = dir.path();
        backend = makeSdlBackend(options);
    }

    Picture drawAndCapture(const DrawList& list) {
        backend.screen->draw(list);
        const auto file = dir.path() / "frame.png";
        std::string error;
        EXPECT_TRUE(backend.screen->captureLastFrame(file, error)) << error;
        return Picture(file);
    }

    ScratchDir dir;
    Backend backend;
};

struct Probe {
    const char* what;
    int x, y;
    Rgba expected;
};

TEST_F(SdlDraw, PlainQuadsLandWhereTheViewPutsThem) {
    DrawList list = emptyFrame();
    list.quads = {
        box({-3, 0}, {-1, 1}, red),                   // x 50..150, y 100..150
        box({-2, 0.5f}, {0, 1.5f}, green),            // later, so over the red where they meet
        box({1, 0}, {3, 1}, blue),                    // x 250..350
        box({1, 0}, {2, 1}, {1, 1, 1, 0.5f}),         // half white over the left half of the blue
        box({-0.5f, 1.5f}, {0.5f, 2.5f}, yellow),     // reaches out of the safe area, into the bar
    };
    const Picture frame = drawAndCapture(list);
    ASSERT_EQ(frame.width(), 400);
    ASSERT_EQ(frame.height(), 300);

    const Probe probes[] = {
        {"bar above the safe area", 200, 10, black},
        {"bar below the safe area", 200, 290, black},
        {"background inside the safe area", 20, 200, backdrop},
        {"red above world y 0", 75, 140, {255, 0, 0}},
        {"nothing below world y 0", 75, 160, backdrop},
        {"green drawn after red covers it", 125, 110, {0, 255, 0}},
        {"green alone", 175, 90, {0, 255, 0}},
        {"blue alone", 325, 125, {0, 0, 255}},
        {"half white over blue", 275, 125, {128, 128, 255}},
        {"more world shows in the bar", 200, 40, {255, 255, 0}},
        {"the bar beside that world stays black", 240, 40, black},
    };
    for (const Probe& probe : probes) EXPECT_TRUE(near(frame.at(probe.x, probe.y), probe.expected)) << probe.what;
}

TEST_F(SdlDraw, TexturesAreSampledByPixelUvAndTintedByColour) {
    // Top row red, green; bottom row blue, white.
    writePng(dir.path() / "tiny.png", 2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    DrawList list = emptyFrame();
    list.textures = {"tiny.png", (dir.path() / "tiny.png").string(), "missing.png"};
    list.quads = {
        box({-3, -2}, {-1, 0}, white(1), 0, {0, 0}, {2, 2}),  // the whole picture, x 50..150, y 150..250
        box({1, -2}, {3, 0}, yellow, 1, {1, 1}, {2, 2}),      // only the white pixel, through an absolute path
        box({-1, -2}, {1, -1}, {0, 1, 1, 1}, 2),              // a texture that is not there
        box({-1, -1}, {1, 0}, white(0.5f), 0, {0, 0}, {1, 1}),  // the red pixel, half faded out
        box({3, -2}, {4, -1}, {1, 0, 1, 1}, 7),                 // an index past the list
    };

    testing::internal::CaptureStderr();
    backend.screen->draw(list);
    const Picture frame = drawAndCapture(list);
    const std::string log = testing::internal::GetCapturedStderr();

    const Probe probes[] = {
        // Near the outer corners, where smoothing between texels cannot reach.
        {"top left of the picture on top", 60, 160, {255, 0, 0}},
        {"top right", 140, 160, {0, 255, 0}},
        {"bottom left", 60, 240, {0, 0, 255}},
        {"bottom right", 140, 240, {255, 255, 255}},
        {"white pixel tinted yellow", 300, 200, {255, 255, 0}},
        {"missing texture drawn in its colour", 200, 225, {0, 255, 255}},
        {"faded picture over the background", 200, 175, {153, 51, 77}},
        {"unknown index drawn in its colour", 375, 225, {255, 0, 255}},
    };
    for (const Probe& probe : probes) EXPECT_TRUE(near(frame.at(probe.x, probe.y), probe.expected)) << probe.what;

    EXPECT_EQ(linesMentioning(log, "missing.png"), 1) << log;
}

// Edges between pixels land where a GPU puts them (the pixels whose centres they cover), give
// or take a quarter pixel: not on the whole pixel to their left, as SDL's CPU drawing alone puts
// them. The window is 50 pixels to a unit, so world x = (pixel - 200) / 50.
TEST_F(SdlDraw, EdgesBetweenPixelsCoverThePixelsAGpuWould) {
    const auto x = [](float pixel) { return (pixel - 200) / 50; };
    DrawList list = emptyFrame();
    list.quads = {
        box({x(50.9f), 0}, {x(150.1f), 1}, red),  // y 100..150
        box({x(250.5f), 0}, {x(350), 1}, blue),
    };
    const Picture frame = drawAndCapture(list);
    const Probe probes[] = {
        {"a tenth of the pixel left of the red: background", 50, 125, backdrop},
        {"the first pixel inside the red", 51, 125, {255, 0, 0}},
        {"the last pixel inside the red", 149, 125, {255, 0, 0}},
        {"a tenth of the pixel right of the red: background", 150, 125, backdrop},
        {"half the pixel left of the blue: half blue", 250, 125, {26, 51, 204}},
        {"the first pixel inside the blue", 251, 125, {0, 0, 255}},
    };
    for (const Probe& probe : probes) EXPECT_TRUE(near(frame.at(probe.x, probe.y), probe.expected)) << probe.what;
}

// The engine lists corners bottom-left first, but a flipped or turned sprite starts its list at
// another corner of the screen. The picture must come out the same whichever corner leads.
TEST_F(SdlDraw, APictureKeepsItsOrientationWhicheverCornerLeads) {
    writePng(dir.path() / "tiny.png", 2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    const Quad upright = box({-3, -2}, {-1, 0}, white(1), 0, {0, 0}, {2, 2});
    Quad mirrored = upright;  // a flipped sprite: the same place, the picture's columns swapped
    for (Vec2& uv : mirrored.uv) uv.x = 2 - uv.x;

    struct Variant {
        Quad quad;
        bool mirrored;
    };
    std::vector<Variant> variants;
    for (const bool isMirrored : {false, true}) {
        const Quad& base = isMirrored ? mirrored : upright;
        for (int start = 0; start < 4; ++start) {
            for (const bool reversed : {false, true}) {
                Quad quad = base;
                for (int i = 0; i < 4; ++i) {
                    const int from = reversed ? (start - i + 4) % 4 : (start + i) % 4;
                    quad.corners[i] = base.corners[from];
                    quad.uv[i] = base.uv[from];
                }
                variants.push_back({quad, isMirrored});
            }
        }
    }

    for (std::size_t n = 0; n < variants.size(); ++n) {
        DrawList list = emptyFrame();
        list.textures = {"tiny.png"};
        list.quads = {variants[n].quad};
        const Picture frame = drawAndCapture(list);
        const Rgba left = variants[n].mirrored ? Rgba{0, 255, 0} : Rgba{255, 0, 0};
        const Rgba right = variants[n].mirrored ? Rgba{255, 0, 0} : Rgba{0, 255, 0};
        EXPECT_TRUE(near(frame.at(60, 160), left)) << "variant " << n;
        EXPECT_TRUE(near(frame.at(140, 160), right)) << "variant " << n;
        EXPECT_TRUE(near(frame.at(60, 240), variants[n].mirrored ? Rgba{255, 255, 255} : Rgba{0, 0, 255}))
            << "variant " << n;
    }
}

// An opaque quad is drawn without blending, so a picture that wrongly claimed to be opaque
// would show its own colour where it is transparent: that is what tells the two apart here.
TEST_F(SdlDraw, OpaqueQuadsOverwriteAndOthersBlend) {
    writePng(dir.path() / "half.png", 1, 1, {{255, 255, 255, 128}});
    DrawList list = emptyFrame();
    list.textures = {"half.png"};
    Quad opaque = box({-3, -1}, {-1, 1}, white(1), 0, {0, 0}, {1, 1});  // x 50..150
    opaque.opaque = true;
    const Quad blended = box({1, -1}, {3, 1}, white(1), 0, {0, 0}, {1, 1});  // x 250..350
    list.quads = {box({-4, -2}, {4, 2}, red), opaque, blended};
    const Picture frame = drawAndCapture(list);
    EXPECT_TRUE(near(frame.at(100, 150), {255, 255, 255})) << frame.at(100, 150);
    EXPECT_TRUE(near(frame.at(300, 150), {255, 128, 128})) << frame.at(300, 150);
}

// The kept frame is the one drawn last, drawn again for the capture: it must not pick up
// anything drawn into the window since, nor lose what a full-screen picture left out.
TEST_F(SdlDraw, ACaptureAfterAFullScreenPictureShowsThatPicture) {
    writePng(dir.path() / "solid.png", 1, 1, {{0, 0, 255}});
    DrawList list = emptyFrame();
    list.textures = {"solid.png"};
    Quad cover = box({-6, -4}, {6, 4}, white(1), 0, {0, 0}, {1, 1});
    cover.opaque = true;
    list.quads = {box({-1, -1}, {1, 1}, red), cover, box({-1, -1}, {1, 1}, green)};
    const Picture frame = drawAndCapture(list);
    EXPECT_TRUE(near(frame.at(5, 5), {0, 0, 255})) << "the letterbox is under the picture";
    EXPECT_TRUE(near(frame.at(200, 150), {0, 255, 0})) << "what comes after it is drawn";
    EXPECT_TRUE(near(frame.at(120, 150), {0, 0, 255}));
}

TEST_F(SdlDraw, ASecondCaptureReplacesTheFirstWhole) {
    const auto file = dir.path() / "screenshot.png";
    std::string error;
    DrawList list = emptyFrame();
    backend.screen->draw(list);
    ASSERT_TRUE(backend.screen->captureLastFrame(file, error)) << error;

    list.view.background = {1, 0.5f, 0, 1};
    backend.screen->draw(list);
    ASSERT_TRUE(backend.screen->captureLastFrame(file, error)) << error;

    EXPECT_TRUE(near(Picture(file).at(200, 150), {255, 128, 0}));
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::filesystem::path>{"screenshot.png"});
}

TEST_F(SdlDraw, CaptureFailuresSayWhy) {
    std::string error;
    EXPECT_FALSE(backend.screen->captureLastFrame(dir.path() / "early.png", error));
    EXPECT_FALSE(error.empty());

    backend.screen->draw(emptyFrame());
    error.clear();
    const auto nowhere = dir.path() / "no such folder" / "shot.png";
    EXPECT_FALSE(backend.screen->captureLastFrame(nowhere, error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

struct WindowCase {
    const char* what;
    int width, height;
    std::vector<Probe> probes;
};

void PrintTo(const WindowCase& shape, std::ostream* out) { *out << shape.what; }

class SdlWindowShapes : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SdlWindowShapes, SafeAreaFitsAndTheRestIsLetterbox) {
    useHeadlessDrivers();
    const WindowCase& shape = GetParam();
    ScratchDir dir;
    const auto backend = makeSdlBackend(headlessOptions(shape.width, shape.height));
    EXPECT_EQ(backend.screen->size(), (Vec2{float(shape.width), float(shape.height)}));

    backend.screen->draw(emptyFrame());
    std::string error;
    ASSERT_TRUE(backend.screen->captureLastFrame(dir.path() / "shape.png", error)) << error;
    const Picture frame(dir.path() / "shape.png");
    ASSERT_EQ(frame.width(), shape.width);
    ASSERT_EQ(frame.height(), shape.height);
    for (const Probe& probe : shape.probes) EXPECT_TRUE(near(frame.at(probe.x, probe.y), probe.expected)) << probe.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SdlWindowShapes,
    ::testing::Values(
        // 8 x 4 in 400 x 300: 50 px a unit, the safe area spans y 50..250.
        WindowCase{"taller", 400, 300, {{"top bar", 200, 45, black}, {"inside top", 200, 55, backdrop},
                                        {"inside bottom", 200, 245, backdrop}, {"bottom bar", 200, 255, black},
                                        {"left edge", 1, 150, backdrop}}},
        // 8 x 4 in 500 x 200: 50 px a unit, the safe area spans x 50..450.
        WindowCase{"wider", 500, 200, {{"left bar", 45, 100, black}, {"inside left", 55, 100, backdrop},
                                       {"inside right", 445, 100, backdrop}, {"right bar", 455, 100, black},
                                       {"top edge", 250, 1, backdrop}}},
        WindowCase{"exact", 320, 160, {{"corner", 1, 1, backdrop}, {"far corner", 318, 158, backdrop}}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace sky::sdl::test
