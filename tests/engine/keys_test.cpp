// A key is held from the window's key-down to its key-up, however many frames lie between,
// and the simulator's script holds and lets go of it in the same way.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.hpp"
#include "support/recording_backend.hpp"

namespace {

// Runs an engine on a recording backend and checks its held-key state by two routes: key events
// queued on the device, which a frame takes in, and direct setKeyHeld calls. Each test gets its
// own folder with an index and one empty scene, loaded before the body starts. The fixture keeps a
// share of the device it hands to the backend, so it can queue events there.
class Keys : public ::testing::Test {
protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("skywrench-keys-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::shared_ptr<test::AudioDevice> device = std::make_shared<test::AudioDevice>();
    std::unique_ptr<sky::Engine> engine;

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content" / "scenes");
        std::ofstream(root / "content" / "scenes" / "index.json") << R"({"0": "s.json"})";
        std::ofstream(root / "content" / "scenes" / "s.json") << R"({"objects": []})";
        sky::EngineOptions options;
        options.contentDir = root / "content";
        options.dataDir = root / "data";
        engine = std::make_unique<sky::Engine>(options, test::recordingBackend(device),
                                               sky::ComponentRegistry{});
        engine->loadScene(0);
    }
    void TearDown() override {
        // The engine is destroyed before its folders are removed, so it never runs on without
        // them.
        engine.reset();
        std::filesystem::remove_all(root);
    }

    // Only queues the event: keyHeld changes after the next engine->frame().
    void window(sky::InputEvent::Type type) { device->pending.push_back({.type = type, .key = sky::Key::escape}); }
};

TEST_F(Keys, TheWindowsKeyDownHoldsTheKeyUntilItsKeyUp) {
    EXPECT_FALSE(engine->keyHeld(sky::Key::escape));
    window(sky::InputEvent::Type::keyDown);
    engine->frame();
    EXPECT_TRUE(engine->keyHeld(sky::Key::escape));
    for (int i = 0; i < 3; ++i) engine->frame();
    EXPECT_TRUE(engine->keyHeld(sky::Key::escape)) << "a held key sends no more events";
    window(sky::InputEvent::Type::keyUp);
    engine->frame();
    EXPECT_FALSE(engine->keyHeld(sky::Key::escape));
}

TEST_F(Keys, ADriverHoldsAndLetsGoOfTheKeyItNames) {
    engine->setKeyHeld(sky::Key::escape, true);
    engine->frame();
    EXPECT_TRUE(engine->keyHeld(sky::Key::escape));
    engine->setKeyHeld(sky::Key::escape, false);
    // No frame runs before this check: letting go through setKeyHeld shows at once.
    EXPECT_FALSE(engine->keyHeld(sky::Key::escape));
}

}  // namespace
