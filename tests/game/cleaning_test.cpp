// The six cleaning steps: what each leaves behind and when the next tool comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "early_repair.hpp"
#include "game/repair/mark_layers.hpp"
#include "game/repair/tray_places.hpp"

namespace {

using game::tray::kLeft;
using game::tray::kMiddle;
using game::tray::kRight;
using game::tray::kTool1;
using game::tray::kTool2;
using game::tray::kTool3;
using game::tray::kTool4;
using test::early::expectNear;
using test::early::RepairScene;
using test::early::touch;

// The tests bring a repair scene to a given cleaning step, finish that step by contact, by message
// or by a held press, and then count frames until the next tool can be dragged. Finishing a step
// advances the controller's toolNumber at once, but the next tool gets its Drag only when the
// trays have settled, so the checks fall into a group right after the step and a group at the
// arrival frame. Delays are counted at 60 frames a second from the frame in which the step
// happened.
constexpr sky::Vec3 kHidden{0, 0, 1};
// The return to the tray: 0.1 s delay and the default second.
constexpr long long kReturnFrames = 66;

bool playing(RepairScene& s, std::string_view name) { return s.h.find(name).audio().isPlaying(); }
// Gives the last operation recorded for the particle system, so a "play" followed by a "stop"
// reads as "stop".
std::string particlesOp(RepairScene& s, std::string_view name) { return test::early::lastOp(s.h, "particles", name); }

void expectCelebrated(RepairScene& s) {
    EXPECT_EQ(particlesOp(s, "starParticles"), "play");
    EXPECT_TRUE(playing(s, "endSound"));
}

TEST(CleaningSteps, SprayFinishesOnTheLastDirtMarkAndArmsThemAllForTheBrush) {
    RepairScene s;
    s.holdStill("tool1", 0.2f);
    // Started by hand so that the later check for silence shows the step stopped it.
    s.h.find("rustOilSound").audio().play();
    // 53 of the 54 marks are touched: the step must not finish while one is left.
    test::early::touchAll(s.h, "tool1", "dust", 1, 53);
    EXPECT_EQ(s.controller().toolNumber, 1);
    EXPECT_TRUE(s.hasDrag("tool1"));

    s.h.find("tool1").setPosition(s.h.find("dust54").position());
    s.h.frame();
    // frameNumber() is already that of the next frame, so the frame that handled the last contact
    // is one less.
    const long long step = s.h.frameNumber() - 1;
    s.h.find("tool1").setPosition(test::early::kAway);
    EXPECT_EQ(s.controller().toolNumber, 2);
    expectCelebrated(s);
    EXPECT_FALSE(playing(s, "rustOilSound"));
    EXPECT_FALSE(s.hasDrag("tool1"));
    EXPECT_EQ(s.h.find("Spray").localScale(), kHidden);
    EXPECT_EQ(s.h.find("instruction1").localScale(), kHidden);
    // Being sprayed must leave every mark ready for the brush: moved to the brush's layer, still
    // with one collider, and showing the darkened frame.
    for (int i = 1; i <= 54; ++i) {
        sky::Object dust = s.h.find("dust" + std::to_string(i));
        EXPECT_EQ(dust.layer(), game::marks::kSprayedDirt) << dust.name();
        EXPECT_EQ(dust.colliderCount(), 1) << dust.name();
        EXPECT_EQ(dust.sprite().frame(), "dust2") << dust.name();
    }

    while (s.h.frameNumber() < step + kReturnFrames) s.h.frame();
    // The loop stops with frame step + 66 still to run; the frame() below runs it, and that is the
    // one in which the brush goes live.
    EXPECT_FALSE(s.hasDrag("tool2")) << "no tool is live while the spray returns";
    s.h.frame();
    expectNear(s.h.find("tool1").localPosition(), {kTool1.x, kTool1.y, 0}, "tool1 in its tray place");
    EXPECT_TRUE(s.hasDrag("tool2"));
    EXPECT_TRUE(s.h.faults().empty());
}

TEST(CleaningSteps, EachStepPutsItsToolBackAndBringsInTheNext) {
    struct Row {
        const char* method;
        int number;
        const char* tool;
        game::Place trayPlace;
        std::vector<const char*> stoppedSounds;
        std::vector<const char*> stoppedParticles;
        const char* startedParticles;
    };
    // Step 4 has no row because the shower hands over through a longer sequence, tested on its own
    // below.
    const std::vector<Row> rows = {
        {"brushAction1", 2, "tool2", kTool2, {"rubSound"}, {"dustparticle"}, nullptr},
        {"soapImageAction1", 3, "tool3", kTool3, {}, {}, "bubbleParticlesOnCycle"},
        {"waterDropsAction1", 5, "tool5", kLeft, {"clothSound"}, {}, nullptr},
        {"pencileDustAction1", 6, "tool6", kMiddle, {}, {"tool6Particles"}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        // A new scene for each row keeps sounds, particles and tool places of one step out of the
        // next.
        RepairScene s;
        s.makeLive(row.number);
        const std::string hint = "instruction" + std::to_string(row.number);
        const std::string next = "tool" + std::to_string(row.number + 1);
        // The hint is shown and the sounds and particles are started first, since otherwise the
        // checks that the step ends them would pass without it doing anything.
        s.h.find(hint).setLocalScale({1, 1, 1});
        for (const char* sound : row.stoppedSounds) s.h.find(sound).audio().play();
        for (const char* p : row.stoppedParticles) s.h.find(p).particles().play();

        // send returns the frame the method ran in, the zero point for the count below.
        const long long step = s.send(row.method);
        EXPECT_EQ(s.controller().toolNumber, row.number + 1);
        expectCelebrated(s);
        for (const char* sound : row.stoppedSounds) EXPECT_FALSE(playing(s, sound)) << sound;
        for (const char* p : row.stoppedParticles) EXPECT_EQ(particlesOp(s, p), "stop") << p;
        if (row.startedParticles) { EXPECT_EQ(particlesOp(s, row.startedParticles), "play"); }
        EXPECT_EQ(s.h.find(hint).localScale(), kHidden);
        s.h.frame();
        EXPECT_FALSE(s.hasDrag(row.tool));

        while (s.h.frameNumber() <= step + kReturnFrames - 1) s.h.frame();
        // One frame early: the tool number has long moved on, yet the next tool must not be
        // draggable.
        EXPECT_FALSE(s.hasDrag(next));
        s.h.frame();
        expectNear(s.h.find(row.tool).localPosition(), {row.trayPlace.x, row.trayPlace.y, 0}, "back in the tray");
        EXPECT_TRUE(s.hasDrag(next)) << next << " is live once the tool has arrived";
        EXPECT_TRUE(s.h.faults().empty());
    }
}

TEST(CleaningSteps, ClothArmsTheDustMarksBeforeItMovesOn) {
    RepairScene s;
    s.makeLive(5);
    s.send("waterDropsAction1");
    for (int i = 1; i <= 20; ++i) {
        sky::Object dust = s.h.find("pencildust" + std::to_string(i));
        EXPECT_EQ(dust.layer(), game::marks::kPencilDust) << dust.name();
        EXPECT_EQ(dust.colliderCount(), 1) << dust.name();
    }

    // With a dust mark missing the arming stops there, before the number has moved on.
    RepairScene missing;
    missing.makeLive(5);
    missing.h.find("pencildust20").destroy();
    // Destruction waits for the end of the frame, so one must pass before the lookup of the mark
    // fails.
    missing.h.frame();
    missing.send("waterDropsAction1");
    EXPECT_EQ(missing.controller().toolNumber, 5);
    // The marks are armed in order, so those before the missing one are already on their new layer
    // when the fault ends the method.
    EXPECT_EQ(missing.h.find("pencildust19").layer(), game::marks::kPencilDust);
    EXPECT_EQ(missing.h.faults().size(), 1u);
}

TEST(CleaningSteps, ShowerHandsOverThroughTheTrayChange) {
    RepairScene s;
    s.makeLive(4);
    s.h.find("bubbleParticlesOnCycle").particles().play();
    s.h.press("tool4");
    // The press is held without moving. At one drag event a frame, 300 events take 5 s, and the 6
    // s limit leaves room to spare.
    ASSERT_TRUE(s.runUntil([&] { return s.controller().toolNumber == 5; }, 6.0)) << "300 drag events wash the soap off";
    const long long step = s.h.frameNumber() - 1;
    s.h.release();

    const auto logs = s.h.logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "in shower action1"), logs.end());
    expectCelebrated(s);
    EXPECT_FALSE(playing(s, "showerSound"));
    EXPECT_EQ(particlesOp(s, "bubbleParticlesOnCycle"), "stop");
    EXPECT_EQ(s.h.find("showerAnimation").localScale(), kHidden);
    EXPECT_FALSE(s.h.find("showerAnimation").sprite().animationPlaying());
    EXPECT_EQ(s.h.find("instruction4").localScale(), kHidden);
    EXPECT_FALSE(s.hasDrag("tool4"));

    // Bubbles shrink away and the drops grow, both in 0.9 s.
    while (s.h.frameNumber() <= step + 54) s.h.frame();
    // 0.9 s is 54 frames, and this loop uses <=, so frame step + 54 has run by now.
    for (int i = 1; i <= 16; ++i) {
        const sky::Vec3 bubble = s.h.find("soapBubble" + std::to_string(i)).localScale();
        EXPECT_EQ(bubble.x, 0);
        EXPECT_EQ(bubble.y, 0);
    }
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(s.h.find("drop" + std::to_string(i)).localScale(), (sky::Vec3{1, 1, 1}));

    // 0.6 s and 1 s back to the tray, still at the size it was held at.
    while (s.h.frameNumber() <= step + 96) s.h.frame();
    // 0.6 s + 1 s is 96 frames. Comparing the whole list also shows that the method was called
    // just once.
    EXPECT_EQ(s.callFrames("showNextTools"), std::vector<long long>{step + 96});
    expectNear(s.h.find("tool4").localPosition(), {kTool4.x, kTool4.y, 0}, "the shower's tray place");
    EXPECT_EQ(s.h.find("tool4").localScale(), (sky::Vec3{0.9f, 0.9f, 1}));

    // Then 0.4 s and 1 s for the cloth, the duster and the oil can; the cloth is live when the
    // oil can has arrived.
    while (s.h.frameNumber() <= step + 179) s.h.frame();
    // 0.4 s + 1 s is 84 frames after the call at step + 96, which makes step + 180. That frame has
    // not run yet; the next frame() runs it.
    EXPECT_FALSE(s.hasDrag("tool5"));
    s.h.frame();
    EXPECT_TRUE(s.hasDrag("tool5"));
    expectNear(s.h.find("tool7").localPosition(), {kRight.x, kRight.y, 0}, "the oil can has arrived");
    EXPECT_TRUE(s.h.faults().empty());
}

}  // namespace
