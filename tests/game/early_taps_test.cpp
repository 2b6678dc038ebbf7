// A child tapping the fan button or a cracked window in the first moments of a repair scene,
// before the scene turns those buttons off, must not open their dialogs in the middle of the
// spray: the repair would be wedged. The monkey found it (seeds 16 and 78); the scenes author
// those buttons off and their steps turn them on when they are due.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"
#include "support/started_game.hpp"

namespace {

class EarlyTaps : public test::GameTest, public ::testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    EarlyTaps() : GameTest({.content = test::realContent()}) {}
};

}  // namespace

TEST_P(EarlyTaps, OnTheFanButtonOrAWindowDoNothingBeforeTheirStep) {
    const auto [scene, button] = GetParam();
    game::GameManager::Instance(h.world().platform()).i_selectedChar = scene == 3 ? 1 : 2;
    h.load(scene);
    h.frames(2);
    h.tap(button);  // well inside the first half second
    h.frames(120);
    const auto& controller = h.find("treatmentScene").getComponent<game::treatmentScene>();
    EXPECT_EQ(controller.toolNumber, 1);
    for (const auto& call : h.events("call")) EXPECT_NE(call["object"], "treatmentScene") << call.dump();
    EXPECT_TRUE(h.faults().empty());
}

INSTANTIATE_TEST_SUITE_P(RepairScenes, EarlyTaps,
                         ::testing::Combine(::testing::Values(2, 3),
                                            ::testing::Values("fanbtn", "crackWindow1", "crackWindow2", "crackWindow3")));
