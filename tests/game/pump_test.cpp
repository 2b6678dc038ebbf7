// The air pump, the tyre dialog and the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "early_repair.hpp"

namespace {

using test::early::expectNear;
using test::early::lastOp;
using test::early::RepairScene;

// The checks below are written as offsets from the frame a message or tap was recorded at. On
// return that frame has been played and the next has not, so offset 41 and offset 42 see
// neighbouring states.
void runThrough(RepairScene& s, long long frame) {
    while (s.h.frameNumber() <= frame) s.h.frame();
}

// The button is what lets a tap through, so its state tells whether the next stroke can begin.
bool pumpButtonOn(RepairScene& s) { return s.h.find("tool9").button().enabled(); }

// Keeps the lines whole and in order, so comparing them checks both the numbers and that no stroke
// was counted twice; log lines from other actions are left out.
std::vector<std::string> pumpCountLines(const RepairScene& s) {
    std::vector<std::string> lines;
    for (const auto& text : s.h.logs())
        if (text.starts_with("Air pump Count: ")) lines.push_back(text);
    return lines;
}

// The pump settled on the wheel, ready to be tapped.
void settlePump(RepairScene& s) {
    // Sends the settling message directly instead of dragging the pump to the wheel. It also turns
    // the pump's button on, which the taps that follow depend on.
    s.makeLive(9);
    s.send("airFillingPumpAction1");
    s.h.frame();
}

TEST(AirPump, SettlesOnTheWheelWithTheHandShowingWhereToTap) {
    RepairScene s;
    s.makeLive(9);
    // Turned off first, so that finding it on below proves the settling did it.
    s.h.find("tool9").button().disable();
    s.send("airFillingPumpAction1");
    sky::Object pump = s.h.find("tool9");
    expectNear(pump.position(), {-0.2774891f, -1.416957f, 0}, "on the wheel");
    EXPECT_EQ(pump.localScale(), (sky::Vec3{0.6f, 0.6f, 0}));
    expectNear(s.h.find("handInstruction").position(), {-0.5130525f, -1.22f, 0}, "the hand");
    EXPECT_TRUE(pumpButtonOn(s));
    s.h.frame();
    EXPECT_FALSE(s.hasDrag("tool9"));
}

// Each stroke takes a fifth of the starting size off the puncture, but from the size it has when
// tapped. Taps one and two both see 1.0 and aim at 0.8; the third sees 0.8 and ends at 0.6. Three
// taps therefore leave 0.6, not 0.4.
TEST(AirPump, ThreeTapsPumpTheTyreAndSendThePumpAway) {
    RepairScene s;
    settlePump(s);
    sky::Object puncture = s.h.find("penctureImage");
    ASSERT_EQ(puncture.localScale(), (sky::Vec3{1, 1, 1}));

    s.h.tap("tool9");
    // The trace keeps the calls of all strokes, so the last entry is the tap just made.
    const long long first = s.callFrames("airPumpAction").back();
    EXPECT_FALSE(pumpButtonOn(s)) << "off for the stroke";
    runThrough(s, first + 41);
    EXPECT_FALSE(pumpButtonOn(s));
    runThrough(s, first + 42);
    EXPECT_TRUE(pumpButtonOn(s)) << "on again when the handle is back up, 0.7 s after the tap";

    // The second tap comes before the first shrink has begun, so it aims at the same size.
    s.h.tap("tool9");
    const long long second = s.callFrames("airPumpAction").back();
    // Guards the premise of the 0.8 below: a tap later than this could meet a puncture that is
    // already shrinking and aim at a smaller size.
    ASSERT_LT(second, first + 60);
    runThrough(s, second + 102);
    EXPECT_FLOAT_EQ(puncture.localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(puncture.localScale().y, 0.8f);
    EXPECT_TRUE(pumpButtonOn(s));

    s.h.tap("tool9");
    const long long third = s.callFrames("airPumpAction").back();
    // The end sound, the instruction and the hand are checked with no frames run in between: they
    // answer the third tap itself, while the shrink and the pump's way back take their time.
    EXPECT_EQ(lastOp(s.h, "audio", "endSound"), "play");
    EXPECT_EQ(s.h.find("instruction9").localScale(), (sky::Vec3{0, 0, 1}));
    EXPECT_EQ(s.h.find("handInstruction").localScale(), (sky::Vec3{0, 0, 0}));
    runThrough(s, third + 102);
    EXPECT_FLOAT_EQ(puncture.localScale().x, 0.6f);
    EXPECT_FALSE(pumpButtonOn(s)) << "the third stroke leaves the button off";

    // 1.3 s and the move's second back to the tray, then out with the screwdriver.
    runThrough(s, third + 137);
    EXPECT_TRUE(s.callFrames("showNextTools3").empty());
    runThrough(s, third + 138);
    EXPECT_EQ(s.callFrames("showNextTools3"), std::vector<long long>{third + 138});
    EXPECT_EQ(pumpCountLines(s), (std::vector<std::string>{"Air pump Count: 1", "Air pump Count: 2", "Air pump Count: 3"}));
    // Pumping alone does not move the sequence on. The number stays 9 until a tyre has been
    // healed, which sets it to 10.
    EXPECT_EQ(s.controller().toolNumber, 9);
    EXPECT_TRUE(s.h.faults().empty());
}

// The count is put at 3 directly, as if the three strokes were over. The button is then turned on
// by hand, since the third stroke leaves it off, and the trace is cleared so that whatever it
// holds afterwards comes from the fourth stroke.
TEST(AirPump, AFourthStrokeOnlyCounts) {
    RepairScene s;
    settlePump(s);
    s.controller().airPumpCount = 3;
    s.h.find("tool9").button().enable();
    s.h.clearTrace();
    s.send("airPumpAction");
    // 150 frames is longer than the 138 the third stroke needs for its last follow-up, so a
    // delayed move or sound would have shown by now.
    runThrough(s, s.h.frameNumber() + 150);
    EXPECT_EQ(pumpCountLines(s), std::vector<std::string>{"Air pump Count: 4"});
    EXPECT_FALSE(pumpButtonOn(s));
    EXPECT_TRUE(s.h.events("tween").empty());
    EXPECT_TRUE(s.h.events("audio").empty());
}

TEST(TyreDialog, OpensWithTheHandOnTheInfectedTyre) {
    RepairScene s;
    // A leftover count that opening the dialog must clear; otherwise the first tap on the infected
    // tyre would be taken for a third one and heal nothing.
    s.controller().backTyreTapCount = 2;
    const long long opened = s.send("frontTyreRepairBtnAction");
    EXPECT_EQ(s.controller().backTyreTapCount, 0);
    EXPECT_FALSE(s.h.find("frontTyre").button().enabled());
    // 1.1 s at 60 frames a second. The dialog is in place and the hand set on this same frame.
    runThrough(s, opened + 66);
    EXPECT_EQ(s.callFrames("enableDialogTyreBtn2"), std::vector<long long>{opened + 66});
    EXPECT_NEAR(s.h.find("frontTyreRepairDialog").localPosition().y, -0.26f, 1e-4f);
    EXPECT_FLOAT_EQ(s.controller().xPos, -0.4208175f);
    EXPECT_FLOAT_EQ(s.controller().yPos, 1.340029f);
    EXPECT_EQ(s.h.find("handInstruction").localScale(), (sky::Vec3{1, 1, 1}));
}

// Two handlers, one for each wheel, keep their count in the same backTyreTapCount. Each row
// therefore gets a scene of its own, where the count starts at 0.
TEST(TyreDialog, AnInfectedTyreHealsInTwoTaps) {
    struct Row {
        const char* handler;
        const char* tyre;
        const char* firstFrame;
        const char* secondFrame;
    };
    const std::vector<Row> rows = {
        {"backTyreDialogBtnAction", "infectedTyre", "backWheel3", "backWheel4"},
        {"backTyreDialogBtnAction2", "infectedTyre1", "frontWheel3", "frontWheel4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.handler);
        RepairScene s;
        s.controller().toolNumber = 9;
        // A frame name that no row expects, so any change of the sprite by a handler can be seen.
        s.h.find(row.tyre).sprite().setFrame("mark");
        // Reads the trace anew at each call, so it gives the sounds played up to that moment.
        const auto boings = [&] {
            return std::ranges::count_if(s.h.events("audio"), [](const auto& e) { return e["object"] == "boingSound" && e["op"] == "play"; });
        };

        s.send(row.handler);
        EXPECT_EQ(s.h.find(row.tyre).sprite().frame(), row.firstFrame);
        EXPECT_EQ(s.controller().toolNumber, 9);

        s.send(row.handler);
        EXPECT_EQ(s.h.find(row.tyre).sprite().frame(), row.secondFrame);
        EXPECT_FALSE(s.h.find(row.tyre).button().enabled());
        EXPECT_EQ(s.controller().toolNumber, 10);
        // Number 10 brings in tool11: from here on, numbers and tool names no longer match.
        EXPECT_TRUE(s.hasDrag("tool11")) << "the next tool comes in at once";

        // Marked again, so that a third tap which set either frame would be noticed. It still
        // counts and still makes its sound, hence the three boings below.
        s.h.find(row.tyre).sprite().setFrame("mark");
        s.send(row.handler);
        EXPECT_EQ(s.h.find(row.tyre).sprite().frame(), "mark") << "a third tap only counts";
        EXPECT_EQ(s.controller().backTyreTapCount, 3);
        EXPECT_EQ(s.controller().toolNumber, 10);
        EXPECT_EQ(boings(), 3);
        EXPECT_TRUE(s.h.faults().empty());
    }
}

TEST(TyreDialog, RepairedTyresChangeTheirLookAndMoveTheHand) {
    RepairScene s;
    // Off beforehand, so that the check below shows the message turning it on.
    s.h.find("frontTyre").button().disable();
    s.send("enableFrontTyreBtn");
    EXPECT_EQ(s.h.find("backTyre").sprite().frame(), "backWheel6");
    EXPECT_TRUE(s.h.find("frontTyre").button().enabled());
    expectNear(s.h.find("handInstruction").position(), {-3.120924f, 0.01325297f, 0}, "hand on the front tyre");
    EXPECT_EQ(lastOp(s.h, "audio", "endSound"), "play");

    // The number the second message starts from; it goes up by one and the tool for 10 comes in
    // without a wait.
    s.controller().toolNumber = 9;
    s.send("enableFrontTyreBtn2");
    EXPECT_EQ(s.h.find("frontTyre").sprite().frame(), "frontWheel6");
    expectNear(s.h.find("handInstruction").position(), {-0.2400049f, -0.2714587f, 0}, "hand");
    EXPECT_EQ(s.controller().toolNumber, 10);
    EXPECT_TRUE(s.hasDrag("tool11"));
    EXPECT_TRUE(s.h.faults().empty());
}

// The target is nowhere near the chain's final place: letting go is enough to start the step. The
// old chain drops, the full one sets off after 66 frames and takes 60 more, so it arrives at 126.
TEST(Chain, ReleasedAnywhereItDropsAndTheFullChainFollows) {
    RepairScene s;
    const sky::Vec3 fullChainBefore = s.h.find("fullChain").localPosition();
    s.h.drag("cyclechain", {-4, 2.5f, 0}, 5);
    // frameNumber() is already the next frame, so one less is the last frame the drag played, the
    // one the release is timed from.
    const long long released = s.h.frameNumber() - 1;
    EXPECT_EQ(lastOp(s.h, "audio", "chainSound"), "play");
    EXPECT_FALSE(s.hasDrag("cyclechain"));
    EXPECT_EQ(s.h.find("handInstruction").localScale(), (sky::Vec3{0, 0, 0}));

    runThrough(s, released + 66);
    EXPECT_EQ(s.h.find("fullChain").localPosition(), fullChainBefore) << "still waiting at 1.1 s";
    EXPECT_NEAR(s.h.find("cyclechain").localPosition().y, -6.075594f, 1e-4f);
    runThrough(s, released + 67);
    EXPECT_NE(s.h.find("fullChain").localPosition(), fullChainBefore) << "moving after 1.1 s";
    runThrough(s, released + 126);
    expectNear(s.h.find("fullChain").localPosition(), {0.9280713f, -1.05554f, 0}, "in place");
    // The tools change on the very frame the full chain arrives.
    EXPECT_EQ(s.callFrames("showNextTools4"), std::vector<long long>{released + 126});
    EXPECT_TRUE(s.h.faults().empty());
}

}  // namespace
