// The tray changes between groups of tools, and the colour, tail and next buttons at the end.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/repair/finishing_buttons.hpp"
#include "game/repair/mark_layers.hpp"
#include "game/repair/tray_places.hpp"
#include "game/tools/Drag.hpp"
#include "spine_fixture.hpp"

using game::finishing::kColourButton;
using game::finishing::kNextButtonX;
using game::finishing::kTailButton;
using game::tray::kLeft;
using game::tray::kMiddle;
using game::tray::kRight;
using sky::Vec3;

namespace {

// Calls the tray changes of treatmentScene directly on a started repair scene, instead of playing
// the repair up to each one. Table rows say which objects move, where they end and which method
// the last tween calls; the test counts frames to that call and then compares positions. The
// single tests look at what a change does at once, before a slide has finished. The last table
// taps the finishing buttons through a full round of frames and checks the picture against the
// game state after each tap.
struct Arrival {
    std::string object;
    std::optional<float> x, y;  // an axis not given stays where it was
};

// toolNumber is the tool due when the change is called. The frame count is exact, so altering a
// duration or a delay in the scene means altering its row.
struct TrayChange {
    std::string name;
    void (game::treatmentScene::*change)();
    int toolNumber;
    std::vector<Arrival> arrivals;
    std::string completion;  // called when the last tween has arrived
    int completionFrames;
};

class Tray : public spine::RepairScene {};
class TrayChanges : public spine::RepairSceneFor<TrayChange> {};

TEST_P(TrayChanges, ToolsSlideOutAndInAndTheLastArrivalCarriesOn) {
    const auto& row = GetParam();
    start();
    // Set before the change because enableFirsttool, which ends two of the three changes, brings
    // in the tool this number names.
    controller().toolNumber = row.toolNumber;
    std::vector<Vec3> expected;
    for (const auto& a : row.arrivals) {
        // Targets are fixed before anything moves, because an axis left out must keep its present
        // value. For tool1, given as -8 and nothing, x has to reach -8 and y stay put.
        const Vec3 now = h.find(a.object).localPosition();
        expected.push_back({a.x.value_or(now.x), a.y.value_or(now.y), now.z});
    }
    h.clearTrace();
    (controller().*row.change)();
    // This also drives the slides, so positions are read after it. A call that does not come gives
    // -1, which matches no row.
    EXPECT_EQ(framesUntilCall(row.completion), row.completionFrames);
    for (std::size_t i = 0; i < row.arrivals.size(); ++i) {
        const Vec3 at = h.find(row.arrivals[i].object).localPosition();
        EXPECT_NEAR(at.x, expected[i].x, 1e-4f) << row.arrivals[i].object;
        EXPECT_NEAR(at.y, expected[i].y, 1e-4f) << row.arrivals[i].object;
    }
}

// The first group leaves along x and the second along y. The last change brings no tools in, so it
// ends after 66 frames instead of 84 and goes on to backtyreAction.
INSTANTIATE_TEST_SUITE_P(
    Tray, TrayChanges,
    ::testing::Values(
        TrayChange{"AfterTheShower", &game::treatmentScene::showNextTools, 5,
                   {{"tool1", -8.0f, {}}, {"tool2", -8.0f, {}}, {"tool3", -8.0f, {}}, {"tool4", -8.0f, {}},
                    {"tool5", kLeft.x, kLeft.y}, {"tool6", kMiddle.x, kMiddle.y}, {"tool7", kRight.x, kRight.y}},
                   "enableFirsttool", 84},
        TrayChange{"AfterTheOil", &game::treatmentScene::showNextTools2, 8,
                   {{"tool5", {}, -8.0f}, {"tool6", {}, -8.0f}, {"tool7", {}, -8.0f},
                    {"tool8", kLeft.x, kLeft.y}, {"tool9", kRight.x, kRight.y}},
                   "enableFirsttool", 84},
        TrayChange{"AfterThePump", &game::treatmentScene::showNextTools3, 9,
                   {{"tool8", -8.0f, {}}, {"tool9", -8.0f, {}}},
                   "backtyreAction", 66}),
    [](const auto& info) { return info.param.name; });

TEST_F(Tray, AfterTheShowerTheDropsAreArmedForTheClothAtOnce) {
    start();
    controller().toolNumber = 5;
    controller().showNextTools();
    // No frame has run since the call, so the drops must be armed inside it and not by a tween's
    // completion.
    for (int i = 1; i <= 20; ++i) {
        const sky::Object drop = h.find("drop" + std::to_string(i));
        EXPECT_EQ(drop.colliderCount(), 1) << drop.name();
        EXPECT_EQ(drop.layer(), game::marks::kDrops) << drop.name();
    }
    EXPECT_EQ(h.find("tool5").findComponent<game::Drag>(), nullptr) << "the cloth comes live only when it has arrived";
    // Long enough for the slide to end and for enableFirsttool to make tool5 draggable.
    h.seconds(1.4);
    EXPECT_NE(h.find("tool5").findComponent<game::Drag>(), nullptr);
}

TEST_F(Tray, AfterTheOilThePumpCannotBeTappedYet) {
    start();
    controller().toolNumber = 8;
    controller().showNextTools2();
    // Checked before any frame, so the button is off from the start of the slide and not from its
    // end.
    EXPECT_FALSE(h.find("tool9").button().enabled());
}

TEST_F(Tray, AfterThePumpTheRewardComesAtOnce) {
    start();
    h.clearTrace();
    controller().showNextTools3();
    // Lists all objects that began playing, so a second burst of particles would fail the test as
    // well as a missing one.
    EXPECT_EQ(objectsOf("particles", "play"), (std::vector<std::string>{"starParticles"}));
    EXPECT_EQ(objectsOf("audio", "play"), (std::vector<std::string>{"endSound"}));
}

TEST_F(Tray, TheNextButtonArrivesLongBeforeTheColourAndTailButtons) {
    start();
    controller().showNextTools4();
    h.seconds(0.3);
    EXPECT_NEAR(h.find("nextBatn").position().x, kNextButtonX, 1e-4f);
    // The small slack lets a button still resting at -6 pass, while the next line rules out one
    // that is already near its place.
    EXPECT_GT(h.find("colorBtn").localPosition().y, -6.0f - 1e-3f) << "still waiting out its delay, or just leaving";
    EXPECT_LT(h.find("colorBtn").localPosition().y, -2.5f);
    // Makes 1.2 seconds in all, enough for the delay and the slide of both buttons.
    h.seconds(0.9);
    EXPECT_NEAR(h.find("colorBtn").localPosition().x, kColourButton.x, 1e-4f);
    EXPECT_NEAR(h.find("colorBtn").localPosition().y, kColourButton.y, 1e-4f);
    EXPECT_NEAR(h.find("seatBtn").localPosition().x, kTailButton.x, 1e-4f);
    EXPECT_NEAR(h.find("seatBtn").localPosition().y, kTailButton.y, 1e-4f);
}

struct Wrap {
    std::string name;
    // Picks the aeroplane, and with it the range of frame numbers: the first counts from 1, the
    // second from 21.
    int plane;
    std::string button, sprite, frame;
    std::vector<int> shown;  // the frame number on screen after each tap
};

class Wraps : public spine::RepairSceneFor<Wrap> {};

TEST_P(Wraps, EveryTapShowsTheNextFrameAndTheGameStateKeepsIt) {
    const auto& row = GetParam();
    // Has to precede start(), since the scene takes its first body and tail frames from the
    // selected aeroplane.
    state().i_selectedChar = row.plane;
    start();
    const bool tail = row.button == "seatBtn";
    for (std::size_t i = 0; i < row.shown.size(); ++i) {
        // Cleared before each tap, so the log and particle checks see one tap and not the sum so
        // far.
        h.clearTrace();
        h.tap(row.button);
        const int n = row.shown[i];
        EXPECT_EQ(h.find(row.sprite).sprite().frame(), row.frame + std::to_string(n)) << "tap " << i + 1;
        EXPECT_EQ(tail ? state().selectedSeat : state().selectedCycle, n) << "tap " << i + 1;
        if (tail) { EXPECT_EQ(h.logs(), (std::vector<std::string>{"Tail Count: " + std::to_string(n)})); }
        EXPECT_EQ(objectsOf("particles", "play"), (std::vector<std::string>{"starParticles"}));
    }
    EXPECT_EQ(tail ? state().selectedCycle : state().selectedSeat, row.plane == 1 ? 1 : 21)
        << "the other button was not tapped: it keeps the frame this scene started with";
}

// Each row goes one tap past the wrap to show that counting resumes. The first body starts at 1,
// so five taps reach 6, the sixth returns to 1 and the seventh gives 2; the first tail has eight
// frames and wraps on its eighth tap.
INSTANTIATE_TEST_SUITE_P(
    FinishingButtons, Wraps,
    ::testing::Values(Wrap{"BodyOfAeroplane1", 1, "colorBtn", "char1", "body", {2, 3, 4, 5, 6, 1, 2}},
                      Wrap{"BodyOfAeroplane2", 2, "colorBtn", "char1", "body", {22, 23, 24, 25, 26, 21, 22}},
                      Wrap{"TailOfAeroplane1", 1, "seatBtn", "Aeroplanetail", "tail", {2, 3, 4, 5, 6, 7, 8, 1, 2}},
                      Wrap{"TailOfAeroplane2", 2, "seatBtn", "Aeroplanetail", "tail", {22, 23, 24, 25, 26, 21, 22}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
