// The single-sprite rubbing tools: a sprite fades while the tool is dragged inside a rectangle.
#include <gtest/gtest.h>

#include <string>

#include "game/tools/DragAlphaDEC.hpp"
#include "game/tools/DragAlphaIN.hpp"
#include "support/harness.hpp"
#include "support/started_game.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

// The tool sits at the origin, inside the rectangle (-1, -1)..(2, 3); the sprite it rubs is
// far away so that presses reach the tool.
std::string rubbingScene(const std::string& type, const std::string& extra = R"(, "targetObject": "receiver", "actionName": "ping")") {
    // `extra` is pasted directly behind the last field of the component, so it has to start with a
    // comma. Its default wires the completion message to the receiver; a test that passes its own
    // text replaces that wiring entirely.
    return R"([
      {"name": "tool", "position": [0, 0, 0], "sprite": {"collection": "test", "frame": "box", "order": 10},
       "components": [{"type": ")" + type + R"(", "minX": -1, "minY": -1, "maxX": 2, "maxY": 3,
                       "spr": "dirt", "sound": "rubSound", "stars": "stars")" + extra + R"(}]},
      {"name": "dirt", "position": [8, 0, 0], "sprite": {"collection": "test", "frame": "box"}},
      {"name": "rubSound", "audio": {"clip": "tone", "loop": true}},
      {"name": "stars", "particles": {"order": 5}},
      {"name": "receiver", "components": [{"type": "Probe"}]}
    ])";
}

// Brings the scene up and runs its first frame before clearing trace and journal, so the event
// counts in the tests start from zero. `h` is bound to the object that `started` owns and must
// stay declared after it.
struct Rig {
    ProbeReset reset;
    std::unique_ptr<Harness> started = startGame({.probe = true});
    Harness& h = *started;
    explicit Rig(const std::string& scene) {
        h.scene(0, scene);
        h.load(0);
        h.frame();
        h.clearTrace();
        Probe::journal().clear();
    }
    float dirtAlpha() { return h.find("dirt").sprite().alpha(); }
    game::SpriteRubbing& tool() { return *h.find("tool").findComponent<game::SpriteRubbing>(); }
};

// alphaVar after n steps of 0.005, added up as the tool adds them.
float progressAfter(int steps) {
    // 0.005 has no exact float value, so the rounding of each addition matters. A single
    // multiplication could differ in the last digits and break the comparison made for exact
    // equality.
    float a = 0;
    for (int i = 0; i < steps; ++i) a += 0.005f;
    return a;
}

}  // namespace

// Progress is tested before a step is added. 200 steps come to about 1 and do not complete, the
// 201st takes progress to about 1.005 and the alpha to about -0.005, and the 202nd finds it above
// 1 and completes.
TEST(SpriteRubbing, The201stEventWritesJustBelowZeroAndThe202ndCompletesOnce) {
    Rig rig(rubbingScene("DragAlphaDEC"));
    rig.h.press({0, 0, 0});
    rig.h.frames(201);  // the finger stays down: one drag event a frame
    EXPECT_EQ(rig.h.events("color").size(), 201u);
    // The alpha is not clamped; it goes past zero by at most one step.
    EXPECT_LT(rig.dirtAlpha(), 0);
    EXPECT_GT(rig.dirtAlpha(), -0.01f);
    EXPECT_FLOAT_EQ(rig.dirtAlpha(), 1 - progressAfter(201));
    // Rubbing started the sound, and it keeps playing until completion; the stars and the message
    // wait for completion as well.
    EXPECT_TRUE(rig.h.find("rubSound").audio().isPlaying());
    EXPECT_TRUE(rig.h.events("particles").empty());
    EXPECT_TRUE(Probe::journal().empty());

    // Emptying the trace here leaves just the events of the completing frame for the checks below.
    rig.h.clearTrace();
    rig.h.frame();  // the 202nd
    EXPECT_FALSE(rig.h.find("rubSound").audio().isPlaying());
    EXPECT_EQ(rig.h.events("particles").size(), 1u);
    EXPECT_EQ(rig.h.events("particles")[0]["op"], "play");
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{"receiver: ping"});
    // The completing event leaves the sprite's alpha as the previous event wrote it.
    EXPECT_TRUE(rig.h.events("color").empty());
    EXPECT_TRUE(rig.tool().chk);
    // Completion sets progress back from about 1.005 to exactly 1.
    EXPECT_EQ(rig.tool().alphaVar, 1);

    rig.h.clearTrace();
    // Each of these frames is another drag event inside the rectangle, so the completion would
    // repeat if it were not latched.
    rig.h.frames(30);
    rig.h.move({1, 1, 0});  // still inside, still following the finger
    EXPECT_EQ(rig.h.find("tool").position(), (sky::Vec3{1, 1, 0}));
    EXPECT_TRUE(rig.h.events("color").empty());
    EXPECT_TRUE(rig.h.events("audio").empty());
    EXPECT_TRUE(rig.h.events("particles").empty());
    // Clearing the trace does not touch the journal, so the one entry is still the message from
    // the 202nd event.
    EXPECT_EQ(Probe::journal().size(), 1u);
}

TEST(SpriteRubbing, APointOnAnEdgeOfTheRectangleIsOutside) {
    struct Case {
        sky::Vec3 at;
        bool rubs;
    };
    // Each edge is hit exactly while the other coordinate lies well inside, so that edge alone
    // decides. The last two points are 0.01 inside two opposite corners.
    const Case cases[] = {
        {{-1, 0, 0}, false}, {{2, 0, 0}, false},   {{0, -1, 0}, false},
        {{0, 3, 0}, false},  {{-0.99f, 2.99f, 0}, true}, {{1.99f, -0.99f, 5}, true},  // z is not tested
    };
    for (const Case& c : cases) {
        Rig rig(rubbingScene("DragAlphaDEC"));
        // The tool is taken at its centre, so tool and finger are at the same point after the
        // move. The press itself does not rub, which makes one colour event the full count for a
        // hit.
        rig.h.press({0, 0, 0});
        rig.h.move(c.at);
        EXPECT_EQ(rig.h.events("color").size(), c.rubs ? 1u : 0u) << c.at.x << ", " << c.at.y;
    }
}

// The strokes of 120 and 81 events make up the same 201 steps as one long stroke, and a third
// stroke brings the completing event.
TEST(SpriteRubbing, StrokesAddUpAndProgressSurvivesAReleaseOutside) {
    Rig rig(rubbingScene("DragAlphaDEC"));
    rig.h.press({0, 0, 0});
    rig.h.frames(120);
    rig.h.move({5, 5, 0});  // outside: nothing changes
    rig.h.release();
    EXPECT_FLOAT_EQ(rig.dirtAlpha(), 1 - progressAfter(120));

    rig.h.press({0, 0, 0});  // it went back to where it was picked up
    rig.h.frames(81);
    rig.h.release();
    // Exact equality holds because the tool makes the same additions in the same order as
    // `progressAfter`, whatever the pauses between strokes.
    EXPECT_EQ(rig.dirtAlpha(), 1 - progressAfter(201));
    EXPECT_TRUE(Probe::journal().empty());

    rig.h.press({0, 0, 0});
    rig.h.frame();
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{"receiver: ping"});
}

// The message needs both a target and a name. When either is lacking it is skipped without a log
// line, and the rest of the completion still takes place.
TEST(SpriteRubbing, CompletionWithoutAMessageStillStopsTheSoundAndPlaysTheStars) {
    const std::string setups[] = {
        R"(, "targetObject": "receiver", "actionName": "")",  // empty name
        R"(, "actionName": "ping")",                          // no target
    };
    for (const std::string& setup : setups) {
        Rig rig(rubbingScene("DragAlphaDEC", setup));
        // Progress already above 1 makes the very first drag event complete.
        rig.tool().alphaVar = 1.001f;
        // The sound is started by hand, because otherwise it would never have played and finding
        // it silent would prove nothing.
        rig.h.find("rubSound").audio().play();
        rig.h.press({0, 0, 0});
        rig.h.frame();
        EXPECT_FALSE(rig.h.find("rubSound").audio().isPlaying()) << setup;
        EXPECT_TRUE(rig.h.find("stars").particles().isPlaying()) << setup;
        EXPECT_TRUE(rig.h.events("call").empty()) << setup;
        EXPECT_TRUE(rig.h.logs().empty()) << setup;
    }
}

// The two tools differ in the alpha they write, the sorting orders while held, and where they
// are put down.
TEST(SpriteRubbing, FadingOutLiftsTheToolAndReturnsItFadingInLeavesItWhereReleased) {
    struct Case {
        std::string type;
        float alphaAfterOneEvent;
        int orderHeld, starsOrderHeld, orderAfter;
        sky::Vec3 after;  // where it is once released
    };
    // One event gives 1 - 0.005 when fading out and 0.005 when fading in. Only the fading-out tool
    // raises the orders, and only it goes back, with z at 0; the other stays where it was released
    // and keeps its z of 2.
    const Case cases[] = {
        {"DragAlphaDEC", 0.995f, 20, 200, 10, {0.5f, 0.25f, 0}},
        {"DragAlphaIN", 0.005f, 10, 5, 10, {1.5f, 1.5f, 2}},
    };
    for (const Case& c : cases) {
        Rig rig(rubbingScene(c.type));
        // The tool is moved away from its authored origin before the press, which shows that it
        // returns to where it was picked up and not to where the scene placed it.
        rig.h.find("tool").setPosition({0.5f, 0.25f, 2});
        // The finger lands 0.25 left of and 0.25 below the tool's centre, so moving it to (1.25,
        // 1.25) brings the tool to (1.5, 1.5).
        rig.h.press({0.25f, 0, 0});
        EXPECT_EQ(rig.h.events("cursor").size(), 1u);
        EXPECT_EQ(rig.h.events("cursor").back()["visible"], false);
        EXPECT_EQ(rig.h.find("tool").sprite().sortingOrder(), c.orderHeld) << c.type;
        EXPECT_EQ(rig.h.find("stars").particles().sortingOrder(), c.starsOrderHeld) << c.type;

        rig.h.move({1.25f, 1.25f, 0});  // the grab offset is kept
        EXPECT_EQ(rig.h.find("tool").position(), (sky::Vec3{1.5f, 1.5f, 2})) << c.type;
        EXPECT_FLOAT_EQ(rig.dirtAlpha(), c.alphaAfterOneEvent) << c.type;

        rig.h.release();
        EXPECT_EQ(rig.h.events("cursor").back()["visible"], true);
        EXPECT_EQ(rig.h.find("tool").sprite().sortingOrder(), c.orderAfter) << c.type;
        EXPECT_EQ(rig.h.find("tool").position(), c.after) << c.type;
        if (c.type == "DragAlphaDEC") {
            // The remembered place is looked up through the platform rather than the component,
            // and holds x and y but no depth.
            EXPECT_EQ(game::DragAlphaDEC::setPosOnUP(rig.h.world().platform()), (sky::Vec2{0.5f, 0.25f}));
        }
    }
}

// The component names no `spr`, so there is nothing to fade once the tool is inside the rectangle.
TEST(SpriteRubbing, AMissingSpriteIsAnAuthoringFaultOfThatEvent) {
    Rig rig(R"([
      {"name": "tool", "sprite": {"collection": "test", "frame": "box"},
       "components": [{"type": "DragAlphaIN", "minX": -1, "minY": -1, "maxX": 1, "maxY": 1,
                       "sound": "rubSound", "stars": "stars"}]},
      {"name": "rubSound", "audio": {"clip": "tone", "loop": true}},
      {"name": "stars", "particles": {}}
    ])");
    rig.h.press({0, 0, 0});
    rig.h.move({0.5f, 0.5f, 0});
    // Pressing needs no sprite; the single fault comes from the single drag event.
    EXPECT_EQ(rig.h.faults().size(), 1u);
    EXPECT_EQ(rig.h.find("tool").position(), (sky::Vec3{0.5f, 0.5f, 0}));  // what came before stays done
    // Moving the tool and starting the sound come before the sprite is used, so the fault does not
    // undo or prevent them.
    EXPECT_TRUE(rig.h.find("rubSound").audio().isPlaying());
}
