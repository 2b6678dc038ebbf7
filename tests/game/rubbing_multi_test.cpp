// The multi-sprite rubbing tools: each sprite of a group fades on its own under its test point.
#include <gtest/gtest.h>

#include <string>

#include "game/tools/DragAlphaDECMulti.hpp"
#include "game/tools/DragAlphaINCMulti.hpp"
#include "support/harness.hpp"
#include "support/started_game.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

// Loads the scene as number 0 and runs one frame, then empties the trace and the probe's journal,
// so that a test sees just the events it causes itself. The order of the members matters: `h`
// refers to what `started` owns, so it has to come after it, and `reset` is built before the game
// and destroyed after it.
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
    // Both tools are reached through their common type, so one accessor serves every row. The
    // result is dereferenced unchecked: the scene must hold an object named "tool" that carries
    // one of them.
    game::SpriteGroupRubbing& tool() { return *h.find("tool").findComponent<game::SpriteGroupRubbing>(); }
    float alpha(std::string_view name) { return h.find(name).sprite().alpha(); }
    // Keeps the operations of one object in trace order, since a scene may hold several particle
    // systems, as the one with both bubbles and stars does.
    std::vector<std::string> particlesOps(std::string_view name) {
        std::vector<std::string> ops;
        for (const auto& e : h.events("particles"))
            if (e["object"] == name) ops.push_back(e["op"]);
        return ops;
    }
};

// The two points lie 6 units apart, so a mark under one of them is well clear of the other.
const sky::Vec3 kToolAt{-3, 0, 0};
const sky::Vec3 kRubPointAt{3, 0, 0};  // `rectSpr`, which stays put while the tool moves

}  // namespace

// Each row wires a single slot, so a change of the mark can come from that slot alone. The row
// then goes through one step, a move away from the mark, and completion.
TEST(SpriteGroupRubbing, EachSlotFadesItsWayUnderItsPointAndSendsItsMessage) {
    enum class Point { rubPoint, tool };
    enum class Fade { out, in };
    struct Row {
        std::string type;
        int slot;
        Point point;
        float step;
        Fade fade;
        // `sendObj` is set in every row, yet only some slots pass their sprite along with the
        // message; the others send it with none.
        bool carriesSprite;  // with `sendObj` set
    };
    const Row rows[] = {
        {"DragAlphaINCMulti", 1, Point::rubPoint, 0.005f, Fade::in, true},
        {"DragAlphaINCMulti", 2, Point::rubPoint, 0.005f, Fade::in, false},
        {"DragAlphaINCMulti", 3, Point::tool, 0.009f, Fade::in, false},
        {"DragAlphaINCMulti", 4, Point::tool, 0.005f, Fade::out, false},
        {"DragAlphaINCMulti", 5, Point::tool, 0.005f, Fade::out, false},
        {"DragAlphaINCMulti", 6, Point::tool, 0.005f, Fade::out, false},
        {"DragAlphaINCMulti", 7, Point::tool, 0.005f, Fade::out, false},
        {"DragAlphaINCMulti", 8, Point::tool, 0.005f, Fade::out, false},
        {"DragAlphaINCMulti", 9, Point::tool, 0.005f, Fade::out, false},
        {"DragAlphaDECMulti", 1, Point::rubPoint, 0.02f, Fade::out, true},
        {"DragAlphaDECMulti", 4, Point::rubPoint, 0.02f, Fade::out, true},
        {"DragAlphaDECMulti", 10, Point::rubPoint, 0.02f, Fade::out, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type + " spr" + std::to_string(row.slot));
        // The mark goes under the point that the slot tests: the tool itself, or the object named
        // by `rectSpr`.
        const sky::Vec3 markAt = row.point == Point::tool ? kToolAt : kRubPointAt;
        // No sound and no stars: they are optional.
        Rig rig(R"([
          {"name": "tool", "position": [-3, 0, 0], "sprite": {"collection": "test", "frame": "box", "order": 50},
           "components": [{"type": ")" + row.type + R"(", "rectSpr": "rubPoint", "spr)" + std::to_string(row.slot) +
                R"(": "mark", )" + (row.type == "DragAlphaDECMulti" ? R"("decreasingValue": 0.02, )" : "") +
                R"("targetObject": "receiver", "actionName": "withObject", "sendObj": true}]},
          {"name": "rubPoint", "position": [3, 0, 0]},
          {"name": "mark", "position": [)" + std::to_string(markAt.x) + R"(, 0, 0], "sprite": {"collection": "test", "frame": "box"}},
          {"name": "receiver", "components": [{"type": "Probe"}]}
        ])");
        // Fading in writes the progress itself, fading out writes 1 minus the progress. With a
        // step of 0.02 fading out, the alpha is 0.98 after one event and 0.96 after two.
        const float first = row.fade == Fade::in ? row.step : 1 - row.step;
        const float second = row.fade == Fade::in ? row.step + row.step : 1 - (row.step + row.step);

        // The press does not fade anything by itself; the frame after it, with the finger still
        // down, brings the first drag event and so exactly one step.
        rig.h.press(kToolAt);
        rig.h.frame();
        EXPECT_FLOAT_EQ(rig.alpha("mark"), first);
        // Take the tool off the mark: only slots that test the tool's own position stop.
        rig.h.move({0, 5, 0});
        // The move is a drag event too. Slots that test the fixed rub point take their second step
        // although the tool has left, while the others stay at the first value.
        EXPECT_FLOAT_EQ(rig.alpha("mark"), row.point == Point::tool ? first : second);

        // Slots are numbered from 1 in the scene but from 0 in the array. Progress just above 1
        // makes the next event over the mark the completing one, which spares 50 to 200 steps.
        rig.tool().slots[static_cast<std::size_t>(row.slot - 1)].alphaVar = 1.0001f;
        // The first move completes the slot; the second is one more event over the same mark and
        // would send the message again if completion were not remembered in `chk`.
        rig.h.move(kToolAt);
        rig.h.move(kToolAt);
        EXPECT_EQ(Probe::journal(),
                  std::vector<std::string>{row.carriesSprite ? "receiver: withObject mark" : "receiver: withObject none"});
        EXPECT_TRUE(rig.tool().slots[static_cast<std::size_t>(row.slot - 1)].chk);
        EXPECT_TRUE(rig.h.faults().empty());
    }
}

// The tool is its own `rectSpr` here, so the tested point travels with it and each case can place
// it by a single move.
TEST(SpriteGroupRubbing, TheTestAreaIsTheMiddleHalfOfTheSpritesOwnBoxWhateverItsObjectsScale) {
    struct Case {
        std::string objectScale, spriteScale;
        float x;
        bool over;
    };
    // The limit is 0.25 times the sprite's own scale, and the limit itself is outside: 0.24 fades
    // and 0.25 does not, and at scale 2 the limit becomes 0.5. If the object's scale of 3 counted,
    // the limit would be 0.75 and 0.3 would fade.
    const Case cases[] = {
        {"[1, 1, 1]", "[1, 1, 1]", 0.24f, true},  {"[1, 1, 1]", "[1, 1, 1]", 0.25f, false},  // on the edge
        {"[3, 3, 1]", "[1, 1, 1]", 0.24f, true},  {"[3, 3, 1]", "[1, 1, 1]", 0.3f, false},
        {"[3, 3, 1]", "[1, 1, 1]", -0.25f, false}, {"[1, 1, 1]", "[2, 2, 1]", 0.45f, true},  // the sprite's own scale counts
        {"[1, 1, 1]", "[2, 2, 1]", 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("object " + c.objectScale + ", sprite " + c.spriteScale + ", x " + std::to_string(c.x));
        Rig rig(R"([
          {"name": "tool", "position": [0, 3, 0], "sprite": {"collection": "test", "frame": "small", "order": 50},
           "components": [{"type": "DragAlphaDECMulti", "rectSpr": "tool", "spr1": "mark", "decreasingValue": 0.1}]},
          {"name": "mark", "scale": )" + c.objectScale + R"(, "sprite": {"collection": "test", "frame": "box", "scale": )" +
                c.spriteScale + R"(}}
        ])");
        // The tool is picked up at its exact centre, so there is no grab offset and the move puts
        // it precisely at `c.x`. It starts 3 units above the mark, out of reach.
        rig.h.press({0, 3, 0});
        rig.h.move({c.x, 0, 0});
        // One move is one event, so a hit takes a single step of 0.1 from the full alpha.
        EXPECT_EQ(rig.alpha("mark"), c.over ? 0.9f : 1.0f);
    }
}

TEST(SpriteGroupRubbing, ToolsGoBackToTheirPressPositionAndTheSoapBlowsBubblesWhileHeld) {
    // The soap takes steps of 0.6, so its progress runs 0, 0.6, 1.2 and the third event over the
    // mark finds it above 1 and completes. The sponge sits under a parent at x -4, which makes its
    // local and world positions differ.
    Rig rig(R"([
      {"name": "soap", "position": [1, 1, 4], "sprite": {"collection": "test", "frame": "box", "order": 10},
       "components": [{"type": "DragAlphaDECMulti", "rectSpr": "soap", "spr1": "mark", "decreasingValue": 0.6,
                       "sound": "rubSound", "stars": "stars", "targetObject": "receiver", "actionName": "ping"}]},
      {"name": "holder", "position": [-4, 0, 0], "children": [
        {"name": "sponge", "position": [0.5, 2, 3], "sprite": {"collection": "test", "frame": "box", "order": 10},
         "components": [{"type": "DragAlphaINCMulti", "rectSpr": "sponge", "spr1": "mark"}]}]},
      {"name": "mark", "position": [5, 0, 0], "sprite": {"collection": "test", "frame": "box"}},
      {"name": "bubbles", "particles": {}},
      {"name": "rubSound", "audio": {"clip": "tone", "loop": true}},
      {"name": "stars", "particles": {"order": 3}},
      {"name": "receiver", "components": [{"type": "Probe"}]}
    ])");
    // The press lands 0.25 to the right of the soap's centre, and this offset holds for the whole
    // drag.
    rig.h.press({1.25f, 1, 0});
    EXPECT_EQ(rig.particlesOps("bubbles"), std::vector<std::string>{"play"});
    // While held, the tool is drawn at order 20 instead of 10 and its stars at 200 instead of 3.
    EXPECT_EQ(rig.h.find("soap").sprite().sortingOrder(), 20);
    EXPECT_EQ(rig.h.find("stars").particles().sortingOrder(), 200);
    EXPECT_EQ(rig.h.events("cursor").back()["visible"], false);
    // Three events over the mark: two fades, then done; the rest only move the tool.
    for (int i = 0; i < 6; ++i) rig.h.move({5.25f, 0.1f * static_cast<float>(i), 0});
    // The last step overshoots, so the alpha ends near -0.2 and is not clamped to 0. The
    // completing event writes no alpha, hence two colour events for three events over the mark.
    EXPECT_FLOAT_EQ(rig.alpha("mark"), 1 - (0.6f + 0.6f));
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{"receiver: ping"});
    EXPECT_EQ(rig.h.events("color").size(), 2u);
    EXPECT_EQ(rig.h.events("audio").size(), 2u);  // started once, stopped at completion
    // The last finger position (5.25, 0.5) less the grab offset of 0.25; dragging changes x and y
    // and keeps the depth of 4.
    EXPECT_EQ(rig.h.find("soap").position(), (sky::Vec3{5, 0.5f, 4}));
    rig.h.release();
    // Putting the tool down restores x and y from the moment of the press, but sets z to 0, not to
    // the authored 4.
    EXPECT_EQ(rig.h.find("soap").position(), (sky::Vec3{1, 1, 0}));
    EXPECT_EQ(rig.particlesOps("bubbles"), (std::vector<std::string>{"play", "stop"}));
    EXPECT_EQ(rig.h.find("soap").sprite().sortingOrder(), 10);
    EXPECT_EQ(rig.h.events("cursor").back()["visible"], true);

    // The other tool keeps its place under its parent.
    rig.h.press({-3.5f, 2, 0});
    EXPECT_EQ(rig.h.find("sponge").sprite().sortingOrder(), 20);
    rig.h.move({0, -2, 0});
    // The drag works in world space: the sponge follows the finger to x 0, although its parent
    // stands at -4.
    EXPECT_EQ(rig.h.find("sponge").position(), (sky::Vec3{0, -2, 3}));
    rig.h.release();
    // The return is in local space, so the place under the parent is restored exactly, again with
    // z at 0.
    EXPECT_EQ(rig.h.find("sponge").localPosition(), (sky::Vec3{0.5f, 2, 0}));
    EXPECT_EQ(rig.h.find("sponge").sprite().sortingOrder(), 10);
    EXPECT_TRUE(rig.h.faults().empty());
}

// The scene leaves `rectSpr` out. Slots 1 and 2 of this tool test that point and raise a fault,
// while slots 3 and 9 test the tool's own position and fade as usual.
TEST(SpriteGroupRubbing, TheRubbingPointIsRequiredOnlyBySlotsThatUseIt) {
    struct Case {
        std::string slot;
        bool faults;
    };
    const Case cases[] = {{"spr1", true}, {"spr2", true}, {"spr3", false}, {"spr9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Rig rig(R"([
          {"name": "tool", "sprite": {"collection": "test", "frame": "small", "order": 50},
           "components": [{"type": "DragAlphaINCMulti", ")" + c.slot + R"(": "mark"}]},
          {"name": "mark", "sprite": {"collection": "test", "frame": "box"}}
        ])");
        // Tool and mark share the origin; the tool's higher order lets the press reach it. The
        // move of 0.1 stays within the 0.25 limit, so a slot that can work does fade.
        rig.h.press({0, 0, 0});
        rig.h.move({0.1f, 0, 0});
        // The press raises no fault of its own; the one fault belongs to the one drag event.
        EXPECT_EQ(rig.h.faults().size(), c.faults ? 1u : 0u);
        EXPECT_EQ(rig.h.find("tool").position(), (sky::Vec3{0.1f, 0, 0}));  // the move came first
        EXPECT_EQ(rig.h.events("color").size(), c.faults ? 0u : 1u);
    }
}
