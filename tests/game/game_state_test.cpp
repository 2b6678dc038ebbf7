// The game's state (GameManager, ExhibitAds, the music that plays on, where tools are put down)
// belongs to the engine that runs the game, reached through that engine's platform: two
// engines in one process share none of it, a new engine starts from a fresh program's values,
// and the state goes with its engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/world.hpp"
#include "game/effects/BgSoundController.hpp"
#include "game/services/exhibit_ads.hpp"
#include "game/services/networks/recording_networks.hpp"
#include "game/state/game_manager.hpp"
#include "game/tools/Drag.hpp"
#include "game/tools/DragAlphaDEC.hpp"
#include "support/repair_scene.hpp"
#include "support/started_game.hpp"

namespace {

using game::ExhibitAds;
using game::GameManager;
using test::Harness;

GameManager& stateOf(Harness& h) { return GameManager::Instance(h.world().platform()); }
ExhibitAds& adsOf(Harness& h) { return ExhibitAds::Instance(h.world().platform()); }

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

// Nothing in the process says which engine is "the" engine: the order engines are made and
// driven in decides nothing, and what an engine reports is its own state.
TEST(GameState, WhichEngineWasDrivenLastDecidesNothing) {
    const auto a = test::startGame();
    const auto b = test::startGame();
    GameManager& stateA = stateOf(*a);
    stateA.screwCount = 2;
    stateOf(*b).screwCount = 5;
    b->frame();
    a->engine().setPreference("assist", true);  // a's switch, though b ran last
    b->frame();
    EXPECT_TRUE(stateA.assist);
    EXPECT_FALSE(stateOf(*b).assist);
    EXPECT_EQ(&stateOf(*a), &stateA) << "the same object on every call";

    a->clearTrace();
    b->frame();
    a->world().traceGameState();  // `dump gamestate` of a, with b driven last
    const auto dumps = a->events("gamestate");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["screwCount"], 2) << dumps[0];
    EXPECT_EQ(dumps[0]["assist"], true) << dumps[0];
}

// One drag of a kind records where it was picked up for every tool of that kind, but only
// within its engine: a press in one engine never moves where the other's tool goes back to.
TEST(GameState, EachEngineKeepsItsOwnPickUpPlaces) {
    const std::string tools = R"([
      {"name": "tool", "position": [1.5, -0.5, 0], "sprite": {"collection": "test", "frame": "box"},
       "components": [{"type": "Drag"}]},
      {"name": "rubber", "position": [-2, 1, 0], "sprite": {"collection": "test", "frame": "box"},
       "components": [{"type": "DragAlphaDEC", "spr": "dirt", "sound": "rubSound", "stars": "stars"}]},
      {"name": "dirt", "position": [8, 0, 0], "sprite": {"collection": "test", "frame": "box"}},
      {"name": "rubSound", "audio": {"clip": "tone", "loop": true}},
      {"name": "stars", "particles": {"order": 5}}
    ])";
    const auto a = test::startGame();
    const auto b = test::startGame();
    for (auto* h : {a.get(), b.get()}) {
        h->scene(0, tools);
        h->load(0);
        h->frame();
    }
    a->press("tool");
    a->release();
    b->press("rubber");
    b->release();
    auto& pa = a->world().platform();
    auto& pb = b->world().platform();
    EXPECT_EQ(game::Drag::setPosOnUP(pa), (sky::Vec2{1.5f, -0.5f}));
    EXPECT_EQ(game::Drag::setPosOnUP(pb), (sky::Vec2{}));
    EXPECT_EQ(game::DragAlphaDEC::setPosOnUP(pb), (sky::Vec2{-2, 1}));
    EXPECT_EQ(game::DragAlphaDEC::setPosOnUP(pa), (sky::Vec2{}));

    // b's drag is put down where b's drag was picked up, whatever a's did meanwhile.
    b->press("tool");
    b->move({0, 0, 0});
    a->find("tool").setPosition({3, 3, 0});
    a->press("tool");
    a->release();
    b->release();
    EXPECT_EQ(b->find("tool").position(), (sky::Vec3{1.5f, -0.5f, 0}));
    EXPECT_EQ(a->find("tool").position(), (sky::Vec3{3, 3, 0}));
    EXPECT_TRUE(a->faults().empty());
    EXPECT_TRUE(b->faults().empty());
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
        auto& state = stateOf(*a);
        state.i_selectedChar = 2;
        state.selectedCycle = 5;
        state.selectedSeat = 6;
        state.screwCount = 4;
        state.isScrewTightning = true;
        state.assist = true;
        const auto ads = game::RecordingAds::make();
        networks = ads;
        adsOf(*a).connect(a->world().platform(), ads->networks());
        adsOf(*a).isForemost = true;
    }
    EXPECT_TRUE(networks.expired()) << "the ad facade and its networks went with the engine";

    const auto fresh = test::startGame();
    const auto& state = stateOf(*fresh);
    EXPECT_EQ(state.i_selectedChar, 1);
    EXPECT_EQ(state.selectedCycle, 1);
    EXPECT_EQ(state.selectedSeat, 1);
    EXPECT_EQ(state.screwCount, 0);
    EXPECT_FALSE(state.isScrewTightning);
    EXPECT_FALSE(state.assist);
    EXPECT_FALSE(adsOf(*fresh).connected());
    EXPECT_FALSE(adsOf(*fresh).isForemost);
}

}  // namespace
