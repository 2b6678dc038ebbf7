#pragma once
// A fresh game for a test: every component type of the game in a new engine on the headless
// backend. The game's state (GameManager, ExhibitAds) belongs to that engine, so a test sees
// nothing of an earlier one and resets nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.hpp"
#include "support/harness.hpp"
#include "support/probe.hpp"

namespace test {

struct GameOptions {
    // Empty: a fresh folder with the harness's test collections, for scenes the test writes.
    std::filesystem::path content;
    bool probe = false;  // the test probe joins the game's types
    std::string platform = "Linux";
    sky::Backend backend;  // the parts it leaves empty: the headless backend's
    std::string version;                    // the build's, as the app gives it
};

// The game's own scenes, pictures and sounds.
inline std::filesystem::path realContent() { return std::filesystem::path(SKY_SOURCE_DIR) / "content"; }

// The component types a started game knows: the game's, and the probe when asked.
inline sky::ComponentRegistry gameRegistry(bool withProbe = false) {
    sky::ComponentRegistry r;
    game::registerGame(r);
    if (withProbe) r.add<Probe>();
    return r;
}

// A new engine that knows them, with nothing loaded yet.
inline std::unique_ptr<Harness> startGame(GameOptions options = {}) {
    return std::make_unique<Harness>(gameRegistry(options.probe), options.platform, options.content,
                                     std::move(options.backend), std::move(options.version));
}

// One fresh game per test; a fixture of a scene passes its options up.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(GameOptions options = {}) : game_(startGame(std::move(options))), h(*game_) {}

private:
    std::unique_ptr<Harness> game_;

protected:
    Harness& h;
};

}  // namespace test
