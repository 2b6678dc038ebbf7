// The tween facility's rules, each on a small scene driven frame by frame.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;
using sky::Ease;
using sky::Loop;
using sky::TweenRequest;
using sky::Vec3;
namespace tw = sky::tween;

namespace {

// Every test starts after one frame has run, with the journal and trace emptied, so what it counts
// comes from its own tweens. "a" sits at local 0 under a parent at x = 10, which keeps its world
// and local coordinates apart: world 12 is local 2. "b" has no parent, so for it the two agree.
class Tweens : public ::testing::Test {
protected:
    void SetUp() override {
        h.scene(0, R"([{"name": "parent", "position": [10, 0, 0], "children": [
                         {"name": "a", "position": [0, 0, 0], "components": [{"type": "Probe", "pointer": false}]}]},
                       {"name": "b", "components": [{"type": "Probe", "pointer": false}]}])");
        h.load(0);
        h.frame();
        Probe::journal().clear();
        h.clearTrace();
    }
    sky::Object a() { return h.find("a"); }
    // Counts the exact entry "name: ping" since the journal was last cleared; a "pong" is not
    // included.
    int completions(const std::string& who) {
        return static_cast<int>(std::count(Probe::journal().begin(), Probe::journal().end(), who + ": ping"));
    }
    // Frames until the named completion arrives (or -1).
    int framesUntil(const std::string& who, int limit = 1000) {
        // The frame runs before the check, so a completion already in the journal gives 1, not 0.
        // Clear the journal before waiting for a second completion on the same object.
        for (int i = 1; i <= limit; ++i) {
            h.frame();
            if (completions(who)) return i;
        }
        return -1;
    }
    // Declared before the harness, so it is constructed first and destroyed last.
    ProbeReset reset;
    Harness h{probeRegistry()};
};

}  // namespace

TEST_F(Tweens, DefaultsAreOneSecondEaseOutExpoWorldCoordinates) {
    tw::moveTo(a(), {.x = 12, .onComplete = "ping"});
    h.frames(30);
    // World x goes 10 -> 12 with easeOutExpo; the object's parent sits at 10.
    EXPECT_NEAR(a().position().x, 10 + 2 * tw::ease(Ease::easeOutExpo, 0.5f), 1e-4);
    // Thirty frames have already run, and thirty more make the 60 frames of one second.
    EXPECT_EQ(framesUntil("a"), 30) << "completes at 1 s";
    EXPECT_FLOAT_EQ(a().localPosition().x, 2);
}

TEST_F(Tweens, TimelinesComeOutToTheFrame) {
    // Delay 0.3 and time 1.1 arrive at 1.4 s; delay 0.7 and 1.1 at 1.8 s.
    tw::moveTo(a(), {.y = -2.3f, .time = 1.1f, .ease = Ease::easeOutBack, .delay = 0.3f, .onComplete = "ping"});
    tw::moveTo(h.find("b"), {.y = -2.3f, .time = 1.1f, .ease = Ease::easeOutBack, .delay = 0.7f, .onComplete = "ping"});
    EXPECT_EQ(framesUntil("a"), 84);
    // Counted from frame 84, where the wait for "a" ended: 1.8 s is frame 108, and 108 - 84 = 24.
    EXPECT_EQ(framesUntil("b"), 24);
    const auto calls = h.events("call");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["t"], 1.4);  // issued after frame 0, complete on frame 84
    EXPECT_EQ(calls[0]["object"], "a");
}

TEST_F(Tweens, ASpeedGivesTheDurationFromTheDistanceAtTheStart) {
    a().setLocalPosition({0, 0, 0});
    tw::moveTo(a(), {.x = 13, .y = 4, .speed = 5, .onComplete = "ping"});  // world (10,0) -> (13,4): 5 units
    EXPECT_EQ(framesUntil("a"), 60);
    // For rotateBy the amount is in turns but the speed is in degrees a second: one turn is 360
    // degrees, which at 90 a second takes 4 s, or 240 frames. The angle ends at 360 and is not
    // wrapped to 0.
    tw::rotateBy(h.find("b"), {.z = 1, .speed = 90, .ease = Ease::linear, .onComplete = "ping"});  // one turn
    EXPECT_EQ(framesUntil("b"), 240);
    EXPECT_FLOAT_EQ(h.find("b").rotation().z, 360);
    // The ping from the first move is still in the journal and would end the next wait for "a"
    // after a single frame.
    Probe::journal().clear();
    tw::scaleTo(a(), {.x = 0.98f, .speed = 0.1f, .ease = Ease::linear, .onComplete = "ping"});
    EXPECT_EQ(framesUntil("a"), 12) << "0.02 scale units at 0.1 a second";
}

TEST_F(Tweens, AxesNotGivenKeepTheirValueAndStartValuesAreReadAfterTheDelay) {
    a().setLocalPosition({1, 2, 3});
    tw::moveTo(a(), {.x = 5, .time = 1, .ease = Ease::linear, .delay = 0.5f, .local = true});
    h.frames(10);
    a().setLocalPosition({3, 7, 3});  // moved during the delay: the request starts from here
    h.frames(20 + 30);                // 0.5 s delay, then half way
    // Half way from 3 to 5 is 4; a start value read when the request was made would give 3, half
    // way from 1 to 5. In the same way y must be the 7 set during the delay, not the earlier 2.
    EXPECT_NEAR(a().localPosition().x, 4, 1e-4);
    EXPECT_FLOAT_EQ(a().localPosition().y, 7);
    EXPECT_FLOAT_EQ(a().localPosition().z, 3);
}

TEST_F(Tweens, RotateByIsInTurnsAndRotateToInDegrees) {
    tw::rotateTo(a(), {.z = 90, .time = 0.5f, .local = true});
    // Minus half a turn is -180 degrees. Thirty frames are exactly the 0.5 s both requests take.
    tw::rotateBy(h.find("b"), {.z = -0.5f, .time = 0.5f});
    h.frames(30);
    EXPECT_FLOAT_EQ(a().localRotation().z, 90);
    EXPECT_FLOAT_EQ(h.find("b").rotation().z, -180);
}

TEST_F(Tweens, ARequestOfTheSameKindDropsTheRunningOneOtherKindsRunOn) {
    tw::moveTo(a(), {.x = 20, .time = 2, .onComplete = "ping"});
    tw::scaleTo(a(), {.x = 2, .time = 1, .onComplete = "pong"});
    h.frames(10);
    // This request has no completion of its own, so any ping counted below could only come from
    // the dropped move. The targets differ as well: world 20 would be local 10, not 5.
    tw::moveTo(a(), {.x = 5, .time = 0.5f, .local = true});
    // With the ten frames before, 160 have run. That is past frame 120, where the dropped move
    // would have completed, and past frame 60, where the scale does.
    h.frames(150);
    EXPECT_EQ(completions("a"), 0) << "the dropped move never completes";
    EXPECT_FLOAT_EQ(a().localPosition().x, 5);
    EXPECT_EQ(std::count(Probe::journal().begin(), Probe::journal().end(), "a: pong"), 1);
    EXPECT_FLOAT_EQ(a().localScale().x, 2);
}

TEST_F(Tweens, LoopingRequestsNeverCompleteAndPingPongGoesBack) {
    tw::scaleTo(a(), {.x = 2, .time = 0.5f, .ease = Ease::linear, .loop = Loop::pingPong, .onComplete = "ping"});
    tw::moveTo(h.find("b"), {.x = 1, .time = 0.5f, .ease = Ease::linear, .loop = Loop::loop, .onComplete = "ping"});
    h.frames(30);
    EXPECT_NEAR(a().localScale().x, 2, 1e-4);
    // Frame 45 is a quarter second into the second pass. The ping-pong scale is half way back from
    // 2 to 1, at 1.5, while the loop has jumped back to 0 and reached 0.5 again.
    h.frames(15);
    EXPECT_NEAR(a().localScale().x, 1.5f, 1e-4) << "on its way back";
    EXPECT_NEAR(h.find("b").position().x, 0.5f, 1e-4) << "the loop restarted from its start";
    h.frames(600);
    EXPECT_EQ(completions("a") + completions("b"), 0);
}

TEST_F(Tweens, StoppingEndsRunningAndWaitingRequestsAndLeavesTheObjectWhereItIs) {
    tw::moveTo(a(), {.x = 20, .time = 1, .ease = Ease::linear, .onComplete = "ping"});
    // Still in its delay when the stop comes, so the test covers a waiting request beside the
    // running move.
    tw::scaleTo(a(), {.x = 3, .delay = 5, .onComplete = "ping"});
    h.frames(30);
    const Vec3 at = a().position();
    tw::stop(a());
    EXPECT_EQ(tw::countOn(a()), 0);
    // Long enough for the waiting scale to have shown itself: 5 s of delay and the default 1 s end
    // at frame 360, and 430 will have run.
    h.frames(400);
    EXPECT_EQ(a().position(), at);
    EXPECT_FLOAT_EQ(a().localScale().x, 1);
    EXPECT_EQ(completions("a"), 0);
}

// No division by the zero duration may reach the position: a single frame both puts the object on
// its target and sends the completion.
TEST_F(Tweens, TimeZeroLandsAndCompletesOnTheFrameItStarts) {
    tw::moveTo(a(), {.x = 4, .time = 0, .local = true, .onComplete = "ping"});
    h.frame();
    EXPECT_FLOAT_EQ(a().localPosition().x, 4);
    EXPECT_EQ(completions("a"), 1);
}

TEST_F(Tweens, CompletionsGoByNameToTheirTargetAndAGoneTargetIsLogged) {
    tw::moveTo(a(), {.x = 1, .time = 0.1f, .onComplete = "ping", .onCompleteTarget = h.find("b")});
    tw::moveTo(h.find("b"), {.x = 1, .time = 0.2f, .onComplete = "ping", .onCompleteTarget = a()});
    // The first move ends at 0.1 s, on frame 6, and the second at 0.2 s, on frame 12. Seven frames
    // fall between them, so "a" can be destroyed while the completion aimed at it is still to
    // come.
    h.frames(7);
    EXPECT_EQ(completions("b"), 1);
    EXPECT_EQ(completions("a"), 0);
    a().destroy();
    h.frames(10);
    EXPECT_EQ(completions("a"), 0);
    const auto logs = h.logs();
    EXPECT_NE(std::find_if(logs.begin(), logs.end(), [](const std::string& l) { return l.find("completion target") != std::string::npos; }),
              logs.end());
    // A completion whose target has gone is only logged; it does not count as an authoring fault.
    EXPECT_TRUE(h.faults().empty());
}

TEST_F(Tweens, ATweenEndsWithItsObject) {
    // The completion is aimed at "b", which lives on, so its silence shows that the tween itself
    // ended and not that its target was missing.
    tw::moveTo(a(), {.x = 1, .time = 0.5f, .onComplete = "ping", .onCompleteTarget = h.find("b")});
    h.frame();
    a().destroy();
    h.frames(60);
    EXPECT_EQ(completions("b"), 0);
    // Asking about an object that has gone gives 0 and does not throw.
    EXPECT_EQ(tw::countOn(a()), 0);
}

TEST_F(Tweens, PunchScaleSwingsAboutTheStartAndSettlesThere) {
    a().setLocalScale({1, 1, 1});
    tw::punchScale(a(), {.x = 0.5f, .y = 0.5f, .time = 1, .onComplete = "ping"});
    h.frames(3);
    EXPECT_GT(a().localScale().x, 1);
    // The three frames above and these 57 make up the full second. The swing must end exactly on
    // the starting scale.
    EXPECT_EQ(framesUntil("a"), 57);
    EXPECT_FLOAT_EQ(a().localScale().x, 1);
}

TEST(TweenKeys, AreMatchedWithoutRegardToCaseAndBadKeysAreNamed) {
    std::string storage;
    const sky::TweenKeys keys = {{"X", 1.5}, {"Time", 2.0}, {"EaseType", std::string("easeOutBack")}, {"LoopType", std::string("pingPong")},
                                 {"Delay", 0.25}, {"isLocal", true}, {"onComplete", std::string("done")}};
    const TweenRequest r = tw::fromKeys(keys, storage);
    EXPECT_EQ(r.x, 1.5f);
    // An axis without a key stays unset and does not become 0, so the tween leaves that axis
    // alone.
    EXPECT_FALSE(r.y);
    EXPECT_EQ(r.time, 2.0f);
    EXPECT_EQ(r.ease, Ease::easeOutBack);
    EXPECT_EQ(r.loop, Loop::pingPong);
    EXPECT_EQ(r.delay, 0.25f);
    EXPECT_TRUE(r.local);
    EXPECT_EQ(r.onComplete, "done");
    // Ease and loop types may be given by number as well as by name; here 27 gives the same ease
    // as "easeOutBack" above.
    EXPECT_EQ(tw::fromKeys({{"easetype", 27.0}, {"looptype", 1.0}}, storage).ease, Ease::easeOutBack);
    EXPECT_THROW(tw::fromKeys({{"wobble", 1.0}}, storage), std::invalid_argument);
    // A number that matches no ease is refused with the same exception as an unknown key or text
    // where a number belongs.
    EXPECT_THROW(tw::fromKeys({{"easetype", 40.0}}, storage), std::invalid_argument);
    EXPECT_THROW(tw::fromKeys({{"time", std::string("soon")}}, storage), std::invalid_argument);
}
