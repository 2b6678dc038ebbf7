// The spray can let go before its step is done leaves nothing hanging beside it: the real repair
// scene and art, drawn by the software renderer off screen.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/engine.hpp"
#include "platform/parts.hpp"
#include "sdl/sdl_test_support.hpp"
#include "support/started_game.hpp"

namespace sky::sdl::test {
namespace {

struct PixelBox {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
};

// How many pixels of the box differ clearly between two pictures of the same scene.
int differing(const Picture& a, const Picture& b, PixelBox box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += !near(a.at(x, y), b.at(x, y), 24);
    return n;
}

class SprayLetGo : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessDrivers();
        EngineOptions options;
        options.contentDir = std::filesystem::path(SKY_SOURCE_DIR) / "content";
        options.assetsDir = SKY_ASSETS_DIR;
        options.dataDir = dir.path() / "data";
        options.platformName = "Linux";
        engine = std::make_unique<Engine>(options, makeSdlBackend(headlessOptions(640, 360)), ::test::gameRegistry());
        engine->loadScene(3);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }

    Picture capture(const std::string& name) {
        const auto file = dir.path() / (name + ".png");
        engine->requestCapture(file);
        engine->frame();
        return Picture(file);
    }

    // The world box in window pixels.
    PixelBox pixels(Bounds b) const {
        const Vec2 lo = engine->worldToScreen({b.min.x, b.max.y, 0});
        const Vec2 hi = engine->worldToScreen({b.max.x, b.min.y, 0});
        return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y)};
    }

    ScratchDir dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(SprayLetGo, LeavesNoCloudBesideTheCan) {
    frames(60);
    const Picture before = capture("before");

    // Held still in the tray, away from the dirt: the cloud plays beside the nozzle.
    const Object can = engine->world().find("tool1");
    const Vec3 at = can.position();
    engine->queuePointer(Engine::Pointer::down, at);
    frames(30);
    const Picture held = capture("held");
    engine->queuePointer(Engine::Pointer::up, at);
    frames(60);
    const Picture after = capture("after");
    const Object cloud = engine->world().find("Spray");
    ASSERT_EQ(cloud.localScale(), (Vec3{1, 1, 1})) << "let go, the cloud keeps its scale";
    ASSERT_FALSE(cloud.sprite().animationPlaying());

    // The cloud's box left of the can, with room for the can's pulse.
    const Bounds cloudBox = cloud.sprite().worldBounds();
    const Bounds canBox = can.sprite().worldBounds();
    const float canMiddle = (canBox.min.x + canBox.max.x) / 2;
    const float canHalf = (canBox.max.x - canBox.min.x) / 2 / can.localScale().x;
    const PixelBox beside = pixels({{cloudBox.min.x, cloudBox.min.y}, {canMiddle - 1.3f * canHalf, cloudBox.max.y}});
    ASSERT_GT(beside.area(), 400);

    const int whileHeld = differing(held, before, beside);
    const int letGo = differing(after, before, beside);
    std::cout << "beside the can (" << beside.area() << " pixels): " << whileHeld << " differ while held, " << letGo
              << " after it is let go\n";
    EXPECT_GT(whileHeld, beside.area() / 5) << "the comparison must see the cloud while the can is held";
    EXPECT_LT(letGo, beside.area() / 50) << "something stays beside the can after it is let go";
}

}  // namespace
}  // namespace sky::sdl::test
