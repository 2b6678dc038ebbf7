// The game's state (GameManager, ExhibitAds, the music that plays on) belongs to the engine that runs the game: two
// engines in one process share none of it, a new engine starts from a fresh program's values,
// and the state goes with its engine.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/effects/BgSoundController.hpp"
#include "game/services/ExhibitAds.hpp"
#include "game/services/networks/RecordingNetworks.hpp"
#include "game/state/GameManager.hpp"
#include "support/repair_scene.hpp"
#include "support/started_game.hpp"

namespace {

using game::ExhibitAds;
using game::GameManager;
using test::Harness;

GameManager& stateOf(Harness& h) { return GameManager::of(h.world().platform()); }
ExhibitAds& adsOf(Harness& h) { return ExhibitAds::of(h.world().platform()); }

TEST(GameState, TwoEnginesInOneProcessShareNone) {
    const auto a = test::startGame();
    a->engine().setPreference("assist", true);  // the game's own switch sets the flag
    stateOf(*a).screwCount = 4;
    const auto ads = game::RecordingAds::make();
    adsOf(*a).connect(a->world().platform(), ads->networks());
    adsOf(*a).intsPloverBanner = "unit-a";
    adsOf(*a).InitializePloverBannerAd();
    ASSERT_NE(adsOf(*a).banner, nullptr);

    const auto b = test::startGame();
    EXPECT_NE(&stateOf(*a), &stateOf(*b));
    EXPECT_NE(&adsOf(*a), &adsOf(*b));
    EXPECT_FALSE(stateOf(*b).assist);
    EXPECT_EQ(stateOf(*b).screwCount, 0);
    EXPECT_FALSE(adsOf(*b).connected());
    EXPECT_EQ(adsOf(*b).intsPloverBanner, "");
    EXPECT_EQ(adsOf(*b).banner, nullptr);

    // Each engine's switch reaches its own state only.
    b->engine().setPreference("assist", true);
    a->engine().setPreference("assist", false);
    EXPECT_TRUE(stateOf(*b).assist);
    EXPECT_FALSE(stateOf(*a).assist);
    EXPECT_EQ(stateOf(*a).screwCount, 4);
    EXPECT_TRUE(adsOf(*a).connected());
}

TEST(GameState, EachEngineKeepsItsOwnBackgroundMusic) {
    const std::string music = R"([{"name": "music", "audio": {"clip": "tone", "loop": true, "playOnAwake": true},
                                   "components": [{"type": "BgSoundController"}]}])";
    const auto a = test::startGame();
    a->scene(0, music);
    a->load(0);
    a->frame();
    const auto b = test::startGame();
    b->scene(0, music);
    b->load(0);
    b->frame();
    // One engine's music is no reason for the other's to give way.
    const sky::Object musicA = a->find("music"), musicB = b->find("music");
    ASSERT_TRUE(musicA.exists());
    ASSERT_TRUE(musicB.exists());
    EXPECT_EQ(game::BgSoundController::playing(a->world().platform()), musicA);
    EXPECT_EQ(game::BgSoundController::playing(b->world().platform()), musicB);
}

TEST(GameState, InstanceIsTheStateOfTheEngineDrivenLast) {
    const auto a = test::startGame();
    const auto b = test::startGame();
    EXPECT_EQ(&GameManager::Instance(), &stateOf(*b)) << "made last";
    a->frame();
    EXPECT_EQ(&GameManager::Instance(), &stateOf(*a));
    EXPECT_EQ(&ExhibitAds::Instance(), &adsOf(*a));
    b->frame();
    EXPECT_EQ(&GameManager::Instance(), &stateOf(*b));
    EXPECT_EQ(&ExhibitAds::Instance(), &adsOf(*b));
}

TEST(GameState, GameCodeInAFrameChangesItsOwnEnginesStateOnly) {
    const auto a = test::startGame();
    a->scene(3, test::repairSceneJson());
    const auto b = test::startGame();  // made after a, yet a's frame is a's
    stateOf(*a).screwCount = 3;
    stateOf(*b).screwCount = 3;
    a->load(3);
    a->frame();  // the repair controller's start takes the screw count back to none
    EXPECT_EQ(stateOf(*a).screwCount, 0);
    EXPECT_EQ(stateOf(*b).screwCount, 3);
    EXPECT_TRUE(a->faults().empty());
}

TEST(GameState, GoesWithItsEngineAndANewEngineStartsClean) {
    std::weak_ptr<game::RecordingAds> networks;
    {
        const auto a = test::startGame();
        auto& state = GameManager::Instance();
        state.i_selectedChar = 2;
        state.selectedCycle = 5;
        state.selectedSeat = 6;
        state.screwCount = 4;
        state.isScrewTightning = true;
        state.assist = true;
        const auto ads = game::RecordingAds::make();
        networks = ads;
        ExhibitAds::Instance().connect(a->world().platform(), ads->networks());
        ExhibitAds::Instance().isForemost = true;
    }
    EXPECT_TRUE(networks.expired()) << "the ad facade and its networks went with the engine";
    EXPECT_THROW(GameManager::Instance(), std::logic_error) << "no engine lives to hold the state";

    const auto fresh = test::startGame();
    const auto& state = GameManager::Instance();
    EXPECT_EQ(state.i_selectedChar, 1);
    EXPECT_EQ(state.selectedCycle, 1);
    EXPECT_EQ(state.selectedSeat, 1);
    EXPECT_EQ(state.screwCount, 0);
    EXPECT_FALSE(state.isScrewTightning);
    EXPECT_FALSE(state.assist);
    EXPECT_FALSE(ExhibitAds::Instance().connected());
    EXPECT_FALSE(ExhibitAds::Instance().isForemost);
}

}  // namespace
