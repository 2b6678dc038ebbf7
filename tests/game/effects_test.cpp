// The ambient effects and the background music.
#include <gtest/gtest.h>

#include <string>

#include "game/effects/BgSoundController.hpp"
#include "support/started_game.hpp"

using namespace test;

namespace {

// One object carrying the effect; the first frame starts it.
struct Rig {
    std::unique_ptr<Harness> started = startGame();
    // Declared after `started`, because members are initialised in order of declaration and this
    // reference needs the harness to exist already.
    Harness& h = *started;
    explicit Rig(const std::string& object) {
        // A scene is a JSON array, so callers pass the text of one object named "fx", which may
        // carry children.
        h.scene(0, "[" + object + "]");
        h.load(0);
        h.frame();
    }
    sky::Object fx() { return h.find("fx"); }
};

constexpr float kTolerance = 1e-4f;

}  // namespace

TEST(Effects, ArrowEffectPulsesItsWidthInLegsOfAFifthOfASecond) {
    Rig rig(R"({"name": "fx", "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "ArrowEffect"}]})");
    // At 60 frames a second a leg of 0.2 s is 12 frames, so the 6-frame steps land half way and at
    // the end of the first two legs. The last entry crosses the whole third leg at once, showing
    // that the pulse repeats.
    const struct {
        int frames;
        float width;
    } timeline[] = {{6, 0.99f}, {6, 0.98f}, {6, 0.99f}, {6, 1.0f}, {12, 0.98f}};
    for (const auto& step : timeline) {
        rig.h.frames(step.frames);
        EXPECT_NEAR(rig.fx().localScale().x, step.width, kTolerance) << "frame " << rig.h.frameNumber();
        EXPECT_EQ(rig.fx().localScale().y, 1);
    }
}

TEST(Effects, RotationAnimTurnsClockwiseAt65DegreesASecond) {
    Rig rig(R"({"name": "fx", "components": [{"type": "RotationAnim"}]})");
    rig.h.seconds(1);
    EXPECT_NEAR(rig.fx().localRotation().z, -65, 1e-2f);
    rig.h.seconds(2);
    // Three seconds in all, 3 * 65 = 195. The angle is expected to run on past -180 and not wrap
    // to 165.
    EXPECT_NEAR(rig.fx().localRotation().z, -195, 1e-2f);
}

TEST(Effects, CloudEffectJumpsBackWithZeroDepthEveryTimeAndDriftsAgain) {
    Rig rig(R"({"name": "fx", "position": [0, 0, 5], "components": [{"type": "CloudEffect", "finalx": 4, "finaly": 1,
                "initialx": -2, "initialy": -1, "time": 1}]})");
    // Half of the 1 s drift from x = 0 to 4, hence x = 2.
    rig.h.frames(30);
    EXPECT_NEAR(rig.fx().position().x, 2, kTolerance);
    EXPECT_EQ(rig.fx().position().z, 5);  // the drift leaves depth alone
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // The jump leaves depth at 0, so without a new depth here the later cycles could not tell
        // a jump that resets it from one that ignores it. x and y are written back unchanged.
        rig.fx().setPosition({rig.fx().position().x, rig.fx().position().y, 7});
        rig.h.frames(30);  // the jump
        EXPECT_EQ(rig.fx().position(), (sky::Vec3{-2, -1, 0}));
        rig.h.frames(30);  // half way of the next drift
        // The next drift starts from the initial point, not from the object's first position: half
        // way from (-2, -1) to (4, 1) is (1, 0).
        EXPECT_NEAR(rig.fx().position().x, 1, kTolerance);
        EXPECT_NEAR(rig.fx().position().y, 0, kTolerance);
    }
}

TEST(Effects, ToAndFroWalksToTheOffsetAndBackFacingTheWayItGoes) {
    Rig rig(R"({"name": "fx", "position": [1, 1, 0], "sprite": {"collection": "test", "frame": "box"},
                "components": [{"type": "ToAndFro", "xAxis": 2, "yAxis": 0.5, "time": 0.5}]})");
    for (int walk = 0; walk < 3; ++walk) {
        SCOPED_TRACE("walk " + std::to_string(walk));
        // Each walk waits 0.1 s before setting out but not before turning back, so a round trip
        // takes 1.1 s. The exact comparisons show that no error builds up from walk to walk.
        rig.h.seconds(0.1 + 0.5);
        EXPECT_EQ(rig.fx().position(), (sky::Vec3{3, 1.5f, 0}));
        EXPECT_TRUE(rig.fx().sprite().flipX());
        rig.h.seconds(0.5);
        EXPECT_EQ(rig.fx().position(), (sky::Vec3{1, 1, 0}));
        EXPECT_FALSE(rig.fx().sprite().flipX());
    }
}

TEST(Effects, ASecondMusicObjectRemovesItselfWhileTheFirstPlaysOnAcrossLoads) {
    const auto started = startGame();
    Harness& h = *started;
    // Members without the enclosing braces, so that the same audio and component can be joined to
    // objects of different names.
    const std::string music = R"("audio": {"clip": "tone", "loop": true, "playOnAwake": true},
                                 "components": [{"type": "BgSoundController"}])";
    h.scene(0, R"([{"name": "music", )" + music + R"(}, {"name": "musicAgain", )" + music + "}]");
    h.scene(1, R"([{"name": "laterMusic", )" + music + R"(}, {"name": "other"}])");
    h.load(0);
    h.frame();
    // This handle is kept over the next load and compared again there, which proves that the very
    // same object survives and not a successor of that name.
    const sky::Object first = h.find("music");
    ASSERT_TRUE(first.exists());
    EXPECT_EQ(game::BgSoundController::playing(h.world().platform()), first);
    EXPECT_FALSE(h.find("musicAgain").exists());

    // Drops the removal of "musicAgain" and the first start of the music, so the checks below
    // count only what the second load causes.
    h.clearTrace();
    h.load(1);
    h.frames(200);  // far longer than the clip: it loops on
    EXPECT_FALSE(h.find("laterMusic").exists());
    EXPECT_TRUE(h.find("other").exists());
    EXPECT_TRUE(first.exists());
    EXPECT_TRUE(first.audio().isPlaying());
    EXPECT_EQ(game::BgSoundController::playing(h.world().platform()), first);
    // No event at all means the music was neither stopped nor started again by the load.
    for (const auto& e : h.events("audio")) EXPECT_NE(e["object"], "music") << e.dump();
    ASSERT_EQ(h.events("destroy").size(), 1u);
    EXPECT_EQ(h.events("destroy")[0]["object"], "laterMusic");
}

TEST(Effects, CloudMovementDriftsOnceToTheRightEdgeInThirtySecondsAndRests) {
    // From x = -5.22 the drift is 18 units: 0.6 a second, and depth and height stay.
    Rig rig(R"({"name": "fx", "position": [-5.22, 1.5, 3], "components": [{"type": "CloudMovement"}]})");
    // For example, after 5 s x is -5.22 + 5 * 0.6 = -2.22. The entries after 30 s show that it
    // stays put.
    const struct {
        double at;  // seconds since the first frame
        float x;
    } timeline[] = {{5, -2.22f}, {15, 3.78f}, {29, 12.18f}, {30, 12.78f}, {45, 12.78f}, {120, 12.78f}};
    double now = 0;
    for (const auto& step : timeline) {
        // The times in the table are absolute, so only the difference from the previous entry is
        // run.
        rig.h.seconds(step.at - now);
        now = step.at;
        EXPECT_NEAR(rig.fx().position().x, step.x, 1e-3f) << step.at << " s";
        EXPECT_NEAR(rig.fx().position().y, 1.5f, kTolerance);
        EXPECT_NEAR(rig.fx().position().z, 3, kTolerance);
    }
}

TEST(Effects, CloudMovementEndsAtTheSameWorldPlaceUnderAMovedParent) {
    Rig rig(R"({"name": "sky", "position": [10, 0, 0], "children": [
                  {"name": "fx", "position": [-1, 0, 0], "components": [{"type": "CloudMovement"}]}]})");
    rig.h.seconds(31);
    // The cloud starts at world x = 10 - 1 = 9. An end point taken as local to the parent would
    // give 22.78 instead.
    EXPECT_NEAR(rig.fx().position().x, 12.78f, 1e-3f);
}

// The wait of 6 frames comes once. After it each leg takes 30 frames and a round trip 60, so frame
// 6 + 600 is the end of the tenth trip.
TEST(Effects, IndicatorEffectWaitsATenthThenBobsBetweenItsStartAndTheOffset) {
    Rig rig(R"({"name": "fx", "position": [1, 2, 4], "components": [{"type": "IndicatorEffect",
                "xAxis": -0.4, "yAxis": 0.2, "time": 0.5}]})");
    const struct {
        int frame;  // frames since the first
        float x, y;
    } timeline[] = {
        {5, 1, 2},             // still waiting
        {6 + 15, 0.8f, 2.1f},  // half way out
        {6 + 30, 0.6f, 2.2f},  // the far end
        {6 + 45, 0.8f, 2.1f},  // on the way back
        {6 + 60, 1, 2},        // the start again
        {6 + 90, 0.6f, 2.2f},  // and out once more, without end
        {6 + 600, 1, 2},
    };
    int now = 0;
    for (const auto& step : timeline) {
        rig.h.frames(step.frame - now);
        now = step.frame;
        // One frame moves it 0.4 / 30 = 0.013 in x and 0.2 / 30 = 0.007 in y, so these tolerances
        // allow a slip of one frame but not of two on the way.
        EXPECT_NEAR(rig.fx().position().x, step.x, 0.02f) << "frame " << step.frame;
        EXPECT_NEAR(rig.fx().position().y, step.y, 0.01f) << "frame " << step.frame;
        EXPECT_NEAR(rig.fx().position().z, 4, kTolerance);
    }
}
