// The help for small hands in the repair scene: a tap on the live tool makes it do its step
// through the finger's own events; taps during the help change nothing; a drag takes over.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "early_repair.hpp"
#include "game/assist/assist.hpp"
#include "game/gestures/tool_gestures.hpp"

namespace {

using test::early::RepairScene;
using test::Json;

// In the tray and on screen, at rest.
constexpr sky::Vec3 kTray{-1.0f, -2.2f, 0};

struct Assisted {
    explicit Assisted(int toolNumber, std::string toolName, bool on = true) : tool(std::move(toolName)) {
        s.makeLive(toolNumber);
        s.h.find(tool).setPosition(kTray);
        game::GameManager::Instance(s.h.world().platform()).assist = on;
        s.h.frame();
        s.h.clearTrace();
    }
    RepairScene s;
    std::string tool;

    void tapTool() {
        s.h.press(tool);
        s.h.release();
    }
    bool live() { return s.hasDrag(tool); }
    int count(std::string_view op) const {
        int n = 0;
        for (const Json& e : s.h.events("assist"))
            if (e["op"] == op) ++n;
        return n;
    }
};

struct ToolCase {
    int number;
    const char* tool;
};

const std::vector<ToolCase> kTools = {{7, "tool7"}, {8, "tool8"}, {9, "tool9"}};

TEST(Assist, ATapOnTheLiveToolDoesItsStepThroughTheToolsOwnDragEvents) {
    for (const auto& c : kTools) {
        Assisted a(c.number, c.tool);
        a.tapTool();
        EXPECT_EQ(a.count("help"), 1) << c.tool;
        EXPECT_TRUE(a.s.runUntil([&] { return !a.live(); }, 3.0)) << c.tool << " did not do its step";
        // The press the step was done with is the help's, on the tool, not the child's tap.
        const auto presses = a.s.h.events("input");
        ASSERT_FALSE(presses.empty()) << c.tool;
        EXPECT_EQ(presses.front()["op"], "press") << c.tool;
        EXPECT_EQ(presses.front()["object"], c.tool);
        EXPECT_TRUE(a.s.h.faults().empty()) << c.tool;
    }
}

TEST(Assist, OffTheSameTapLeavesTheToolWaiting) {
    for (const auto& c : kTools) {
        Assisted a(c.number, c.tool, false);
        const int number = a.s.controller().toolNumber;
        a.tapTool();
        a.s.h.seconds(3.0);
        EXPECT_TRUE(a.live()) << c.tool;
        EXPECT_EQ(a.s.controller().toolNumber, number) << c.tool;
        EXPECT_EQ(a.count("help"), 0) << c.tool;
    }
}

// The trace without the help's own notes, for comparing two runs frame by frame.
std::vector<Json> withoutNotes(const std::vector<Json>& trace) {
    std::vector<Json> kept;
    for (const Json& e : trace)
        if (e["ev"] != "assist") kept.push_back(e);
    return kept;
}

TEST(Assist, ATapDuringTheHelpChangesNothing) {
    // The same help twice, once with taps on the tool and on a button while it runs.
    const auto run = [](bool tapDuringHelp) {
        Assisted a(7, "tool7");
        a.tapTool();
        for (int i = 0; i < 4; ++i) a.s.h.frame();
        if (tapDuringHelp) {
            a.s.h.press("tool7");
            a.s.h.release();
            a.s.h.press("tool9");  // the pump's button
            a.s.h.release();
        } else {
            a.s.h.frames(4);
        }
        a.s.h.seconds(2.0);
        EXPECT_FALSE(a.live()) << "the step is done either way";
        EXPECT_EQ(a.count("ignored"), tapDuringHelp ? 2 : 0);
        return withoutNotes(a.s.h.trace());
    };
    const auto plain = run(false);
    const auto tapped = run(true);
    ASSERT_EQ(plain.size(), tapped.size());
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], tapped[i]) << "at line " << i;
}

TEST(Assist, ADragDuringTheHelpTakesOverAndTheStepStillCompletes) {
    Assisted a(7, "tool7");
    a.tapTool();
    a.s.h.frames(3);  // the help holds the can and is on its way
    ASSERT_TRUE(a.s.h.world().pointer().down);
    ASSERT_TRUE(a.live());

    // A finger comes down away from the can and drags: from then on it steers the can.
    const sky::Vec3 away{3.5f, -1.5f, 0};
    a.s.h.press(away);
    a.s.h.move(away + sky::Vec3{0.1f, 0, 0});
    EXPECT_EQ(a.count("takeover"), 0) << "still a tap";
    const sky::Vec3 steered = away + sky::Vec3{0, 0.8f, 0};
    a.s.h.move(steered);
    EXPECT_EQ(a.count("takeover"), 1);
    const sky::Vec3 held = a.s.h.find("tool7").position();
    a.s.h.frames(10);
    test::early::expectNear(a.s.h.find("tool7").position(), held, "the help no longer moves it");
    EXPECT_NEAR(held.y - steered.y, a.s.h.find("tool7").getComponent<game::Drag>().offset.y, 1e-4f) << "it follows the finger";

    // The child's drag puts it on the aeroplane.
    const sky::Bounds plane = a.s.h.find("char1").sprite().worldBounds();
    const sky::Vec3 onPlane{(plane.min.x + plane.max.x) / 2, (plane.min.y + plane.max.y) / 2, 0};
    for (int i = 1; i <= 10 && a.live(); ++i) a.s.h.move(steered + (onPlane - steered) * (static_cast<float>(i) / 10));
    EXPECT_FALSE(a.live()) << "the step completes";
    a.s.h.release();
    EXPECT_FALSE(a.s.h.world().pointer().down);
    EXPECT_TRUE(a.s.h.faults().empty());
}

TEST(Assist, ADragOfTheToolWithTheAssistOnIsAnOrdinaryDrag) {
    Assisted a(7, "tool7");
    const sky::Bounds plane = a.s.h.find("char1").sprite().worldBounds();
    a.s.h.drag("tool7", {(plane.min.x + plane.max.x) / 2, (plane.min.y + plane.max.y) / 2, 0}, 12);
    EXPECT_FALSE(a.live());
    EXPECT_EQ(a.count("help"), 0);
    const auto inputs = a.s.h.events("input");
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(inputs.front()["object"], "tool7") << "the press went through at once, where it happened";
    EXPECT_FLOAT_EQ(inputs.front()["at"][0].get<float>(), kTray.x);
}

TEST(Assist, ATapOnAToolStillSlidingInStopsItAsAnyPressWouldAndTheHelpCarriesOnFromThere) {
    Assisted a(7, "tool7");
    sky::Object can = a.s.h.find("tool7");
    can.setPosition({6, -2.2f, 0});
    sky::tween::moveTo(can, {.x = kTray.x, .y = kTray.y, .time = 0.5f, .ease = sky::Ease::linear});
    a.s.h.frames(10);
    a.tapTool();
    EXPECT_EQ(sky::tween::countOn(can, sky::TweenKind::moveTo), 0) << "the press took it";
    EXPECT_EQ(a.count("help"), 1);
    EXPECT_TRUE(a.s.runUntil([&] { return !a.live(); }, 3.0)) << "the help did the step from where it was";
}

// What the autoplay and the help wait for before they take a tool.
TEST(ToolGestures, AToolIsSettledOnceOnScreenAndNothingMovesIt) {
    RepairScene s(test::early::withObjects(test::repairSceneJson(), R"({"name": "carrier", "position": [0, 0, 0], "children": [
        {"name": "carried", "position": [-1, -2.2, 0], "sprite": {"collection": "test", "frame": "small"}}]})"));
    s.makeLive(7);
    game::Finger finger(s.h.engine().driverFinger());
    game::ToolGestures gestures(finger);
    sky::Object can = s.h.find("tool7");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool settled;
    };
    const std::vector<Case> cases = {
        {"at rest in the tray", [&] { can.setPosition(kTray); }, true},
        {"off screen", [&] { can.setPosition({12, -2.2f, 0}); }, false},
        {"waiting to slide", [&] { sky::tween::moveTo(can, {.x = 0, .delay = 0.5f}); }, false},
        {"sliding", [&] { sky::tween::moveTo(can, {.x = 0, .time = 2}); }, false},
    };
    for (const auto& c : cases) {
        can.setPosition(kTray);
        sky::tween::stop(can);
        c.arrange();
        s.h.frame();
        EXPECT_EQ(gestures.settled(can), c.settled) << c.what;
    }
    // Carried by what it sits on: moving while its carrier slides in.
    sky::Object carried = s.h.find("carried");
    EXPECT_TRUE(gestures.settled(carried)) << "at rest";
    sky::tween::moveTo(s.h.find("carrier"), {.x = 0.2f, .time = 2});
    s.h.frame();
    EXPECT_FALSE(gestures.settled(carried)) << "its carrier moves";
}

// The flag the help reads follows the kept preference from the start; the setting `assist`
// counts only while the file has no such key.
TEST(Assist, AtStartTheHelpFollowsTheKeptChoiceWhoseDefaultIsTheSetting) {
    struct Case {
        const char* file;     // nullptr: no preferences file yet
        const char* setting;  // nullptr: not set
        bool on;
        bool warns;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, false, false},
        {nullptr, "on", true, false},
        {nullptr, "off", false, false},
        {nullptr, "TRUE", true, false},
        {nullptr, "loud", false, true},
        {R"({"music": true, "sounds": true})", "on", true, false},  // an older file without the key
        {R"({"music": true, "sounds": true, "assist": true})", nullptr, true, false},
        {R"({"music": true, "sounds": true, "assist": false})", "on", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "no file") + " / " + (c.setting ? c.setting : "unset"));
        const auto started = test::startGame();
        test::Harness& h = *started;
        if (c.file) std::ofstream(h.dataDir() / "preferences.json") << c.file;
        if (c.setting) h.engine().settings().set("assist", c.setting);
        game::GameManager::Instance(h.world().platform()).assist = !c.on;
        h.engine().preferences();  // as the app does at start
        EXPECT_EQ(game::GameManager::Instance(h.world().platform()).assist, c.on);
        bool warned = false;
        for (const auto& line : h.logs()) warned = warned || line.find("setting assist") != std::string::npos;
        EXPECT_EQ(warned, c.warns);
        EXPECT_EQ(Json::parse(std::ifstream(h.dataDir() / "preferences.json"))["assist"], c.on) << "the file has the key now";
    }
}

}  // namespace
