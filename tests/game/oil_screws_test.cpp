// The oil can's timeline and the five screws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "early_repair.hpp"
#include "game/repair/tray_places.hpp"

namespace {

using test::early::expectNear;
using test::early::lastOp;
using test::early::RepairScene;

// frameNumber() is the frame about to run, so the loop stops once `frame` itself has been played
// and the checks see the state it left. A frame already passed is not played again: the call then
// does nothing.
void runThrough(RepairScene& s, long long frame) {
    while (s.h.frameNumber() <= frame) s.h.frame();
}

// Counts over the whole trace, which these tests do not clear between steps, so a caller that
// wants the sounds of one step takes the difference of two calls.
int endSounds(const RepairScene& s) {
    int n = 0;
    for (const auto& e : s.h.events("audio"))
        if (e["object"] == "endSound" && e["op"] == "play") ++n;
    return n;
}

// Frames are counted from the one that recorded oilDropAction1, at 60 a second: 1.7 s is frame
// 102, and the tips follow each other 282 frames, or 4.7 s, apart. Tips and stops are checked from
// both sides, on the frame before and on the frame itself, so being a single frame early or late
// fails.
TEST(OilStep, TipsAtThreePlacesAndHandsOverToTheScrewdriver) {
    RepairScene s;
    s.makeLive(7);
    const long long start = s.send("oilDropAction1");
    s.h.frame();
    EXPECT_FALSE(s.hasDrag("tool7")) << "no later drag event reaches the can";

    struct Tip {
        long long frame;  // after the start: 1.7 s, 6.4 s, 11.1 s
        sky::Vec3 place;
        const char* drops;
        // The controller method whose call is due on exactly this frame.
        const char* continuation;
    };
    const std::vector<Tip> tips = {
        {102, {1.292267f, -0.06376606f, 0}, "oilDropParticles1", "oilDropAction2"},
        {384, {0.532f, 0.009f, 0}, "oilDropParticles2", "oilDropAction4"},
        {666, {-2.453948f, -0.01847804f, 0}, "oilDropParticles3", "oilDropAction6"},
    };
    for (const auto& tip : tips) {
        SCOPED_TRACE(tip.drops);
        runThrough(s, start + tip.frame - 1);
        EXPECT_TRUE(s.callFrames(tip.continuation).empty()) << "not tipped yet";
        runThrough(s, start + tip.frame);
        EXPECT_EQ(s.callFrames(tip.continuation), std::vector<long long>{start + tip.frame});
        expectNear(s.h.find("tool7").localPosition(), tip.place, "over its oil place");
        EXPECT_FLOAT_EQ(s.h.find("tool7").localRotation().z, 90);
        EXPECT_EQ(lastOp(s.h, "particles", tip.drops), "play");
        EXPECT_EQ(lastOp(s.h, "audio", "dropSound"), "play");
        // It drips for 2 s.
        runThrough(s, start + tip.frame + 119);
        EXPECT_EQ(lastOp(s.h, "particles", tip.drops), "play");
        runThrough(s, start + tip.frame + 120);
        EXPECT_EQ(lastOp(s.h, "particles", tip.drops), "stop");
        EXPECT_EQ(lastOp(s.h, "audio", "dropSound"), "stop");
        // The last drops stop at 666 + 120 = 786, and the number is 8 by then; after the first two
        // stops it must still be 7.
        EXPECT_EQ(s.controller().toolNumber, tip.frame == 666 ? 8 : 7) << "the number moves on after the last drops";
    }
    EXPECT_EQ(endSounds(s), 1) << "one celebration, at the end of the dripping";
    EXPECT_EQ(s.h.find("instruction7").localScale(), (sky::Vec3{0, 0, 1}));

    // Back in the tray upright at 14.2 s; the tray change makes the screwdriver live at 15.6 s.
    runThrough(s, start + 852);
    EXPECT_EQ(s.callFrames("showNextTools2"), std::vector<long long>{start + 852});
    EXPECT_FLOAT_EQ(s.h.find("tool7").localRotation().z, 0);
    // The number has been 8 since frame 786, yet the screwdriver takes no finger until 84 frames
    // after showNextTools2: 852 + 84 = 936.
    runThrough(s, start + 935);
    EXPECT_FALSE(s.hasDrag("tool8"));
    runThrough(s, start + 936);
    EXPECT_TRUE(s.hasDrag("tool8"));
    // Offering the screwdriver is what raises the count, here from 0 to 1, so the first
    // screwAction1 works on screw1.
    EXPECT_EQ(game::GameManager::Instance(s.h.world().platform()).screwCount, 1);
    EXPECT_TRUE(s.h.faults().empty());
}

// The rounds share one scene, and each starts from what the last one left: a step ends by offering
// the screwdriver again, which raises screwCount for the next round. Every round has the same two
// moments, frame 210 (3.5 s) when the screw comes off and frame 276 (4.6 s) when the next tool is
// live.
TEST(ScrewStep, EachScrewTakesFourPointSixSecondsAndTheFifthMovesOn) {
    // The places the screws are taken to, in screw order: screw n uses entry n - 1.
    const std::vector<sky::Vec3> removed = {
        {0.591f, -1.261f, 0}, {-0.107f, -1.137f, 0}, {0.711f, -0.736f, 0}, {-3.07f, -1.265f, 0}, {-2.947f, -0.681f, 0}};
    RepairScene s;
    s.makeLive(8);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("screw " + std::to_string(n));
        ASSERT_EQ(game::GameManager::Instance(s.h.world().platform()).screwCount, n);
        // The screw rule gives up the screwdriver's Drag before the step.
        s.h.find("tool8").removeComponent<game::Drag>();
        const std::string screw = "screw" + std::to_string(n);
        const sky::Vec3 screwBefore = s.h.find(screw).localPosition();
        const int celebrations = endSounds(s);
        const long long step = s.send("screwAction1");
        EXPECT_EQ(s.h.find("handInstruction").localScale(), (sky::Vec3{0, 0, 0}));

        runThrough(s, step + 209);
        EXPECT_NE(s.h.find("tool8").rotation().z, 0) << "rocking";
        // The screw goes over in a single frame: at 209 it has not moved at all, at 210 it is
        // already at its removed place.
        EXPECT_EQ(s.h.find(screw).localPosition(), screwBefore);
        runThrough(s, step + 210);
        EXPECT_EQ(s.h.find("tool8").rotation(), (sky::Vec3{0, 0, 0})) << "upright at once";
        expectNear(s.h.find(screw).localPosition(), removed[static_cast<std::size_t>(n - 1)], "unscrewed");
        EXPECT_EQ(lastOp(s.h, "audio", "boltSound"), "stop");
        EXPECT_EQ(s.h.find("instruction8").localScale(), (sky::Vec3{0, 0, 1}));
        EXPECT_EQ(s.controller().toolNumber, n == 5 ? 9 : 8);
        EXPECT_EQ(endSounds(s) - celebrations, n == 5 ? 1 : 0) << "only the fifth screw celebrates";

        runThrough(s, step + 275);
        EXPECT_FALSE(s.hasDrag(n == 5 ? "tool9" : "tool8"));
        runThrough(s, step + 276);
        const game::Place tray = game::tray::kLeft;
        expectNear(s.h.find("tool8").localPosition(), {tray.x, tray.y, 0}, "in its tray place");
        EXPECT_EQ(s.h.find("tool8").rotation(), (sky::Vec3{0, 0, 0}));
        EXPECT_TRUE(s.hasDrag(n == 5 ? "tool9" : "tool8"));
    }
    // Still 5: the fifth step offers the pump, and that offer does not count a screw.
    EXPECT_EQ(game::GameManager::Instance(s.h.world().platform()).screwCount, 5);
    EXPECT_TRUE(s.h.faults().empty());
}

// A count with no screw behind it must still let the step run its full 276 frames. At 6 the tool
// number stays 8, so the screwdriver is offered once more and the count becomes 7.
TEST(ScrewStep, AScrewCountOutsideTheFiveMovesNoScrew) {
    RepairScene s;
    s.makeLive(8);
    // Set after makeLive, whose own offer of the screwdriver would otherwise add one to it.
    game::GameManager::Instance(s.h.world().platform()).screwCount = 6;
    std::vector<sky::Vec3> before;
    for (int i = 1; i <= 5; ++i) before.push_back(s.h.find("screw" + std::to_string(i)).localPosition());
    const long long step = s.send("screwAction1");
    runThrough(s, step + 276);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.h.find("screw" + std::to_string(i)).localPosition(), before[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(s.controller().toolNumber, 8);
    EXPECT_EQ(game::GameManager::Instance(s.h.world().platform()).screwCount, 7) << "offered again for the next count";
    EXPECT_TRUE(s.h.faults().empty());
}

}  // namespace
