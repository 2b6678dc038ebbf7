// The repair scene's start, the tool sequence of enableFirsttool, the hint hand and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/tools/Drag.hpp"
#include "game/tools/scaleAim.hpp"
#include "spine_fixture.hpp"

using sky::Vec3;

namespace {

// Adds nothing to the fixture but a suite name. Each test gets a new instance, so nothing set in
// one test reaches another.
class RepairSpine : public spine::RepairScene {};

// load() stops short of the start. That leaves room to plant leftovers, and the single frame
// played afterwards runs the start that has to clear them.
TEST_F(RepairSpine, StartResetsTheSceneAndBringsInTheSprayOnly) {
    load();
    // Leftovers that the start must clear: a replay comes here straight from the finale.
    auto& c = controller();
    c.toolNumber = 9;
    c.airPumpCount = 3;
    c.backTyreTapCount = 2;
    c.fanScrewCount = 4;
    c.screwTightiningCount = 4;
    c.HammerCount = 5;
    c.WindowsCount = 3;
    // The screw count and the tightening flag live in the game state, not in the controller, so
    // loading the scene afresh does not reset them by itself.
    state().screwCount = 5;
    state().isScrewTightning = true;
    for (const char* p : {"starParticles", "dustparticle", "oilDropParticles3"}) h.find(p).particles().play();
    // From here the trace holds the start alone, which the list of added components below relies
    // on.
    h.clearTrace();
    h.frame();

    EXPECT_EQ(c.toolNumber, 1);
    for (int counter : {c.airPumpCount, c.backTyreTapCount, c.fanScrewCount, c.screwTightiningCount, c.HammerCount, c.WindowsCount})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(state().screwCount, 0);
    EXPECT_FALSE(state().isScrewTightning);

    EXPECT_EQ(h.find("starParticles").particles().sortingOrder(), 30);
    for (const char* p : {"starParticles", "dustparticle", "bubbleParticlesOnCycle", "tool6Particles", "tool10Particles",
                          "oilDropParticles1", "oilDropParticles2", "oilDropParticles3"}) {
        EXPECT_FALSE(h.find(p).particles().isPlaying()) << p;
        // The stars have their own order, 30, checked above. The comparison goes through a
        // string_view because p is a pointer, and comparing it with a literal directly would
        // compare addresses, not text.
        if (std::string_view(p) != "starParticles") { EXPECT_EQ(h.find(p).particles().sortingOrder(), 24) << p; }
    }

    for (const char* invisible : {"rect1", "rect2", "DialogSoapImage"}) EXPECT_EQ(h.find(invisible).sprite().alpha(), 0) << invisible;
    for (const char* part : {"dialogDrop1", "dialogDrop2", "dialogDrop3", "dialogDrop4", "dialogShowSprite"})
        EXPECT_EQ(h.find(part).localScale(), (Vec3{0, 0, 1})) << part;

    EXPECT_EQ(components("add"), (std::vector<std::string>{"tool1/Drag", "tool1/scaleAim"}));
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(h.faults().empty()) << h.faults().front();
}

// The pulse runs although the bubbles have alpha 0. Half a second takes them from 1 to 1.1 wide
// and 1.07 high, and the next half second brings them back, so a whole pulse lasts 1 s.
TEST_F(RepairSpine, BubblesPulseUnseenFromTheStart) {
    start();
    for (int i = 1; i <= 16; ++i) {
        const auto bubble = "soapBubble" + std::to_string(i);
        EXPECT_EQ(h.find(bubble).sprite().alpha(), 0) << bubble;
    }
    h.seconds(0.5);
    for (int i = 1; i <= 16; ++i) {
        const Vec3 s = h.find("soapBubble" + std::to_string(i)).localScale();
        EXPECT_NEAR(s.x, 1.1f, 1e-4f);
        EXPECT_NEAR(s.y, 1.07f, 1e-4f);
    }
    h.seconds(0.5);
    EXPECT_NEAR(h.find("soapBubble16").localScale().x, 1.0f, 1e-4f) << "and back: it ping-pongs";
}

// Half a second is 30 frames: after 29 the four buttons are still on, and the next frame turns
// them all off.
TEST_F(RepairSpine, FanAndWindowButtonsGoOffHalfASecondAfterTheStart) {
    start();
    const char* buttons[] = {"fanbtn", "crackWindow1", "crackWindow2", "crackWindow3"};
    h.frames(29);
    for (const char* b : buttons) EXPECT_TRUE(h.find(b).button().enabled()) << b;
    h.frame();
    for (const char* b : buttons) EXPECT_FALSE(h.find(b).button().enabled()) << b;
}

// An aeroplane number and the frame that both the body count and the seat count must start from.
struct FirstFrame {
    int plane, first;
};
class StartingFrames : public spine::RepairSceneFor<FirstFrame> {};

TEST_P(StartingFrames, BodyAndTailStartAtTheFirstFrameOfTheChosenAeroplane) {
    // Chosen before start(), because the start reads it to set the two counts.
    state().i_selectedChar = GetParam().plane;
    start();
    EXPECT_EQ(controller().cycleBodyCount, GetParam().first);
    EXPECT_EQ(controller().cycleSeatCount, GetParam().first);
}

// Aeroplane 1 starts at frame 1 and aeroplane 2 at 21. The 7 stands for a number that is neither,
// and it is treated like 2.
INSTANTIATE_TEST_SUITE_P(Aeroplanes, StartingFrames, ::testing::Values(FirstFrame{1, 1}, FirstFrame{2, 21}, FirstFrame{7, 21}));

TEST_F(RepairSpine, AReplayFromTheFinaleStartsTheScrewsAfresh) {
    // A finished repair leaves the game state at its last screw with the fan screwdriver tightening.
    state().screwCount = 5;
    // Without the reset, the next offer of the screwdriver would raise the count from 5 to 6, a
    // count for which screwAction1 moves no screw.
    state().isScrewTightning = true;
    start(2);
    EXPECT_EQ(state().screwCount, 0);
    EXPECT_FALSE(state().isScrewTightning);
    offer(8);
    EXPECT_EQ(state().screwCount, 1) << "the first offer of the screwdriver is for the first screw";
}

// The table is the sequence itself. Up to 9 the number names its tool; 10 and 15 both bring
// tool11, and the window tools come as 15, 14, 13 for 17 to 19. Numbers 11 to 14 get a Drag
// without the scaleAim pulse, and 0, 20 and -1 add nothing.
TEST_F(RepairSpine, EachNumberBringsInItsToolAndOnlyThose) {
    struct Row {
        int number;
        std::vector<std::string> added;
    };
    const std::vector<Row> rows = {
        {0, {}},
        {1, {"tool1/Drag", "tool1/scaleAim"}},
        {2, {"tool2/Drag", "tool2/scaleAim"}},
        {3, {"tool3/Drag", "tool3/scaleAim"}},
        {4, {"tool4/Drag", "tool4/scaleAim"}},
        {5, {"tool5/Drag", "tool5/scaleAim"}},
        {6, {"tool6/Drag", "tool6/scaleAim"}},
        {7, {"tool7/Drag", "tool7/scaleAim"}},
        {8, {"tool8/Drag", "tool8/scaleAim"}},
        {9, {"tool9/Drag", "tool9/scaleAim"}},
        {10, {"tool11/Drag", "tool11/scaleAim"}},
        {11, {"fanUpperCover/Drag"}},
        {12, {"fan/Drag"}},
        {13, {"cleanedFan/Drag"}},
        {14, {"cleanedUpperFram/Drag"}},
        {15, {"tool11/Drag", "tool11/scaleAim"}},
        {16, {"tool12/Drag", "tool12/scaleAim"}},
        {17, {"tool15/Drag", "tool15/scaleAim"}},
        {18, {"tool14/Drag", "tool14/scaleAim"}},
        {19, {"tool13/Drag", "tool13/scaleAim"}},
        {20, {}},
        {-1, {}},
    };
    start();
    for (const auto& row : rows) {
        // Cleared for every row, as all rows run in one scene: what is listed was added for this
        // number, even when tool11 comes round again at 15.
        h.clearTrace();
        controller().toolNumber = row.number;
        controller().enableFirsttool();
        EXPECT_EQ(components("add"), row.added) << "tool number " << row.number;
    }
    EXPECT_TRUE(h.faults().empty());
}

// The count goes up when the tool is offered, not when a screw comes off. An extra offer would
// therefore skip a screw.
TEST_F(RepairSpine, EveryOfferOfTheScrewdriverIsForTheNextScrew) {
    start();
    for (int screw = 1; screw <= 5; ++screw) {
        h.clearTrace();
        offer(8);
        EXPECT_EQ(state().screwCount, screw);
        EXPECT_EQ(components("add"), (std::vector<std::string>{"tool8/Drag", "tool8/scaleAim"}));
    }
}

// The drop target rect1 is moved with the offer, so it is already at the tyre when the pump can
// first be dragged.
TEST_F(RepairSpine, ThePumpMovesTheTargetToTheTyre) {
    start();
    offer(9);
    EXPECT_EQ(h.find("rect1").localPosition(), (Vec3{0.18f, -1.25f, 0}));
}

class HandInsteadOfPulse : public spine::RepairSceneFor<int> {};

// These two parts get no scaleAim, so the hand is their only hint. It is placed during the call
// itself: position and log line are checked before another frame runs.
TEST_P(HandInsteadOfPulse, TheFanCoverAndFanAreShownByTheHandInsteadOfAPulse) {
    start();
    h.clearTrace();
    controller().toolNumber = GetParam();
    controller().enableFirsttool();
    EXPECT_EQ(controller().xPos, 0.37f);
    EXPECT_EQ(controller().yPos, 1.58f);
    EXPECT_EQ(h.find("handInstruction").position(), (Vec3{0.37f, 1.58f, 0}));
    EXPECT_EQ(h.logs(), (std::vector<std::string>{"in hand animation"}));
    h.frame();
    // The list must hold the Drag and nothing else, one frame later too. The literal is wrapped in
    // std::string because two plain literals cannot be joined with +.
    EXPECT_EQ(components("add"), (std::vector<std::string>{(GetParam() == 11 ? "fanUpperCover" : "fan") + std::string("/Drag")}));
}

INSTANTIATE_TEST_SUITE_P(FanParts, HandInsteadOfPulse, ::testing::Values(11, 12));

// What the eye sees of a change of angle: the same picture every 360 degrees.
float seenTurn(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(RepairSpine, TheCleanedFanSpinsWithoutEnd) {
    start();
    offer(13);
    // One turn clockwise in 0.8 s, evenly: 7.5 degrees every frame, also across the loop's restart.
    const sky::Object fan = h.find("cleanedFan");
    float before = fan.localRotation().z;
    // A turn of 0.8 s is 48 frames, and 360 / 48 = 7.5. Sixty frames therefore take in the restart
    // at 48 and some of the second turn.
    for (int f = 1; f <= 60; ++f) {
        h.frame();
        const float now = fan.localRotation().z;
        EXPECT_NEAR(seenTurn(now - before), -7.5f, 0.01f) << "frame " << f;
        before = now;
    }
    h.seconds(3);
    for (const auto& e : h.events("tween")) EXPECT_NE(e["op"], "complete") << e.dump();
    // Exactly one: the loop is still running and no second one has been stacked on the fan.
    EXPECT_EQ(sky::tween::countOn(h.find("cleanedFan")), 1);
}

TEST_F(RepairSpine, TheHintHandBobsBelowItsPlaceUntilStopped) {
    start();
    controller().handAt(1, 2);
    const sky::Object hand = h.find("handInstruction");
    EXPECT_EQ(hand.position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(hand.localScale(), (Vec3{1, 1, 1}));
    // 0.2 units at 0.7 units per second: down in 0.2857 s, then up again.
    h.frames(17);
    EXPECT_NEAR(hand.position().y, 1.8f, 0.005f);
    EXPECT_EQ(hand.position().x, 1);
    h.frames(17);
    EXPECT_NEAR(hand.position().y, 2.0f, 0.005f);

    // Five more frames put the hand part of the way down again, so stopping has to hold it there
    // and not merely at an end of the bob.
    h.frames(5);
    const Vec3 stoppedAt = hand.position();
    controller().stopHandAnim();
    h.frames(10);
    EXPECT_EQ(hand.position(), stoppedAt);
    EXPECT_EQ(hand.localScale(), (Vec3{0, 0, 0}));

    // A bob left over from the first place would pull the hand back towards y 2; the new one must
    // go from 0.5 down to 0.3.
    controller().handAt(-1, 0.5f);
    h.frames(17);
    EXPECT_NEAR(hand.position().y, 0.3f, 0.005f) << "a new bob from the new place";
}

// A button's handler as a pointer to member, with the index of the scene it must lead to.
struct WayOut {
    void (game::treatmentScene::*button)();
    int scene;
};
class WaysOut : public spine::RepairSceneFor<WayOut> {};

TEST_P(WaysOut, BackLeadsToTheSelectionAndNextToTheFinale) {
    // The target scene is registered, with nothing in it, before the button is used, so there is a
    // scene at that index to go to.
    h.scene(GetParam().scene, "[]");
    start();
    h.clearTrace();
    (controller().*GetParam().button)();
    h.frame();
    // An ASSERT, because the next line reads the first event and must not run on an empty list. It
    // also rules out a second scene change from one press.
    ASSERT_EQ(h.events("scene").size(), 1u);
    EXPECT_EQ(h.events("scene")[0]["index"], GetParam().scene);
}

// Back goes to scene 1 and next to scene 4.
INSTANTIATE_TEST_SUITE_P(Buttons, WaysOut,
                         ::testing::Values(WayOut{&game::treatmentScene::backBTnAction, 1},
                                           WayOut{&game::treatmentScene::nextBtnAction, 4}));

}  // namespace
