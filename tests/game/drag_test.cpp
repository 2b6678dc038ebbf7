// The drag tool: following the finger, jumping back, and what each tool does on press, drag
// and release in the repair scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "game/tools/Drag.hpp"
#include "game/tools/scaleAim.hpp"
#include "spine_fixture.hpp"

using sky::Vec3;

namespace {

// A spot over no target of any tool.
constexpr Vec3 kNowhere{5, -3.5f, 0};

// Low on the tool: the window soap's top edge lies under a tyre of the test scene.
void pressLow(test::Harness& h, std::string_view tool) {
    // The tool keeps its grab offset, so after this press its pivot rides 0.15 above the finger in
    // later moves.
    const Vec3 at = h.find(tool).position();
    h.press(Vec3{at.x, at.y - 0.15f, 0});
}

// Takes its argument by value and so leaves the caller's list as it was. Sorting both sides lets
// two lists be compared without regard to order; PressOrders covers the order.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class DragTool : public spine::RepairScene {
protected:
    // Hiding is done by scale, so the object still exists and can be found. The z scale is
    // ignored.
    bool hidden(std::string_view name) {
        const Vec3 s = h.find(name).localScale();
        return s.x == 0 && s.y == 0;
    }
    // Presses on the live tool and moves the finger onto `target`'s centre, one drag event.
    void pickUpAndMoveOnto(std::string_view tool, std::string_view target) {
        // Pressing at the tool's own position makes the grab offset zero, so the pivot lands
        // exactly on the target's centre.
        h.press(tool);
        Vec3 at = h.find(target).position();
        at.z = 0;
        h.move(at);
    }
};

TEST_F(DragTool, FollowsTheFingerKeepingTheGrabOffsetAndJumpsBackWithZZero) {
    start();
    sky::Object tool = h.find("tool1");
    // The z of 0.5 is there to be lost: only x and y are remembered for the jump back, and z
    // returns as 0.
    tool.setPosition({-3.851063f, -2.435501f, 0.5f});
    h.press(Vec3{-3.8f, -2.4f, 0});  // off the pivot: the tool keeps that offset
    h.move({1, 0.5f, 0});
    // The tool lies 0.051063 left of the finger and 0.035501 below it at the press, so a finger at
    // (1, 0.5) puts it at about (0.948937, 0.464499).
    EXPECT_NEAR(tool.position().x, 1 - 0.051063f, 1e-4f);
    EXPECT_NEAR(tool.position().y, 0.5f - 0.035501f, 1e-4f);
    // The remembered place is still the one from the press, although the tool has moved since.
    EXPECT_EQ(game::Drag::setPosOnUP(h.world().platform()), (sky::Vec2{-3.851063f, -2.435501f}));
    h.move({0, 0.3f, 0});  // over the aeroplane: no target of the spray, so nothing happens
    h.release();
    EXPECT_EQ(tool.position(), (Vec3{-3.851063f, -2.435501f, 0}));
}

// Picking a tool up and putting it down again without moving.
struct PickUp {
    std::string tool;
    // The number the tool is offered under, which need not match its name: tool11 is offered as
    // 10, for instance.
    int toolNumber;
    std::vector<std::string> startedOnPress;  // sounds, sprite animations, particles
    std::vector<std::string> shownWhileHeld;
    Vec3 heldScale;
    std::vector<std::string> stoppedOnRelease;
    std::vector<std::string> hiddenOnRelease;
    // False for the fan parts, which get no scaleAim back when they are put down.
    bool pulses = true;
    // Left empty, the sorting order is not checked.
    std::optional<int> heldOrder = {}, putDownOrder = {};
    // Where the hint hand must appear. Left empty, the press must log nothing, since the hand's
    // animation is what writes to the log.
    std::optional<sky::Vec2> hand = {};
    // Left empty, the tool must keep its held scale after the release.
    std::optional<Vec3> putDownScale = {};
};

class PickUps : public spine::RepairSceneFor<PickUp> {
protected:
    // Sounds, sprite animations and particle systems that an event started (or stopped).
    std::vector<std::string> effects(std::string_view op) const {
        // Gathers by kind of event, so the order in time is lost; sorting gives both sides of a
        // comparison the same order.
        std::vector<std::string> all;
        for (const char* ev : {"audio", "animation", "particles"})
            for (auto& o : objectsOf(ev, op)) all.push_back(o);
        return sorted(all);
    }
};

TEST_P(PickUps, PressShowsTheHintAndStopsThePulseReleaseUndoesIt) {
    const auto& row = GetParam();
    start();
    h.find("tool9").button().disable();  // the pump's own tap belongs to a later step
    // A tool that already carries a Drag after start() is used as it is, and the rest must be
    // offered before they can be pressed.
    if (!has<game::Drag>(row.tool)) offer(row.toolNumber);
    sky::Object tool = h.find(row.tool);
    const Vec3 home = tool.position();
    // Drops what starting and offering the tool left in the trace, so that only the press is
    // measured.
    h.clearTrace();

    pressLow(h, row.tool);
    // The lists must match exactly, so an extra effect fails the test just as a lacking one does.
    EXPECT_EQ(effects("play"), sorted(row.startedOnPress));
    for (const auto& name : row.shownWhileHeld) EXPECT_EQ(h.find(name).localScale(), (Vec3{1, 1, 1})) << name;
    EXPECT_EQ(tool.localScale(), row.heldScale);
    EXPECT_EQ(tool.findComponent<game::scaleAim>(), nullptr);
    // Removing scaleAim is not enough by itself: a tween still running would go on changing the
    // scale of the held tool.
    if (row.pulses) { EXPECT_EQ(sky::tween::countOn(tool), 0) << "the pulse is stopped where it was"; }
    if (row.heldOrder) { EXPECT_EQ(tool.sprite().sortingOrder(), *row.heldOrder); }
    if (row.hand) {
        EXPECT_EQ(h.find("handInstruction").position(), (Vec3{row.hand->x, row.hand->y, 0}));
    } else {
        EXPECT_TRUE(h.logs().empty()) << "no hand animation";
    }

    h.clearTrace();
    h.release();
    // tool6 shows that the two lists need not mirror each other: its release stops clothSound
    // although its press did not start it.
    EXPECT_EQ(effects("stop"), sorted(row.stoppedOnRelease));
    for (const auto& name : row.hiddenOnRelease) {
        const Vec3 s = h.find(name).localScale();
        EXPECT_TRUE(s.x == 0 && s.y == 0) << name << " still shown";
    }
    if (row.putDownOrder) { EXPECT_EQ(tool.sprite().sortingOrder(), *row.putDownOrder); }
    // cleanedFan is held at full size but put down at 0.6, while a tool held at 0.9 stays at 0.9.
    EXPECT_EQ(tool.localScale(), row.putDownScale.value_or(row.heldScale));
    // Checked before the next frame, so the jump back has to happen within the release itself.
    EXPECT_EQ(tool.position(), home);
    h.frame();
    // Exactly one component may be added, the tool's own pulse, or none at all for a row that does
    // not pulse.
    EXPECT_EQ(components("add"), row.pulses ? std::vector<std::string>{row.tool + "/scaleAim"} : std::vector<std::string>{});
    // Picking a tool up and putting it down without reaching a target must not finish its step, so
    // its Drag has to survive.
    EXPECT_NE(tool.findComponent<game::Drag>(), nullptr) << "still live";
    EXPECT_TRUE(h.faults().empty()) << h.faults().front();
}

const Vec3 kFull{1, 1, 1};
const Vec3 kHeld{0.9f, 0.9f, 1};

// The optional fields at the end are positional, so a row that sets a later one has to fill the
// earlier ones with {}.
INSTANTIATE_TEST_SUITE_P(
    Tools, PickUps,
    ::testing::Values(
        PickUp{"tool1", 1, {"itemclick", "rustOilSound", "Spray"}, {"instruction1", "Spray"}, kFull,
               {"rustOilSound", "Spray"}, {"instruction1"}},
        PickUp{"tool2", 2, {"itemclick", "rubSound", "dustparticle"}, {"instruction2"}, kHeld,
               {"rubSound", "dustparticle"}, {"instruction2"}},
        PickUp{"tool3", 3, {"itemclick"}, {"instruction3"}, kHeld, {}, {"instruction3"}},
        PickUp{"tool4", 4, {"itemclick", "showerSound", "showerAnimation"}, {"instruction4", "showerAnimation"}, kFull,
               {"showerSound", "showerAnimation"}, {"instruction4", "showerAnimation"}},
        PickUp{"tool5", 5, {"itemclick", "clothSound"}, {"instruction5"}, kHeld, {"clothSound"}, {"instruction5"}},
        PickUp{"tool6", 6, {"itemclick"}, {"instruction6"}, kHeld, {"clothSound"}, {"instruction6"}},
        PickUp{"tool7", 7, {"itemclick"}, {"instruction7"}, kHeld, {}, {"instruction7"}},
        PickUp{"tool8", 8, {"itemclick"}, {"instruction8", "handInstruction"}, kHeld, {}, {"instruction8", "handInstruction"},
               true, {}, {}, sky::Vec2{0.37f, -0.6754975f}},
        PickUp{"tool9", 9, {"itemclick"}, {"instruction9"}, kFull, {}, {"instruction9"}},
        PickUp{"tool11", 10, {"itemclick"}, {}, kFull, {}, {}},
        PickUp{"cleanedFan", 13, {"itemclick"}, {}, kFull, {}, {}, false, {}, {}, {}, Vec3{0.6f, 0.6f, 1}},
        PickUp{"cleanedUpperFram", 14, {"itemclick"}, {}, kFull, {}, {}, false, {}, {}, {}, Vec3{0.5f, 0.5f, 1}},
        PickUp{"tool12", 16, {"itemclick"}, {"handInstruction"}, kFull, {}, {"handInstruction"}, true, {}, {},
               sky::Vec2{3.41f, 1.58f}},
        PickUp{"tool15", 17, {"itemclick"}, {}, kFull, {}, {}, true, 106, 105},
        PickUp{"tool14", 18, {"itemclick", "showerSound", "dialogShowSprite"}, {"dialogShowSprite"}, kFull,
               {"showerSound", "dialogShowSprite"}, {"dialogShowSprite"}, true, 106, 105},
        PickUp{"tool13", 19, {"itemclick", "clothSound"}, {}, kFull, {"clothSound"}, {}, true, 106, 105}),
    [](const auto& info) { return info.param.tool; });

// A press's effects come in the order of the tool's row, so an authoring fault part-way leaves
// exactly the earlier ones done. What the trace shows of them: sounds, animations and particles
// started, the pulse taken away, the hint hand.
struct PressOrder {
    std::string tool;
    int toolNumber;
    std::vector<std::string> seen;
};

class PressOrders : public spine::RepairSceneFor<PressOrder> {};

TEST_P(PressOrders, EffectsComeInTheOrderOfTheToolsRow) {
    const auto& row = GetParam();
    start();
    if (!has<game::Drag>(row.tool)) offer(row.toolNumber);
    h.clearTrace();
    pressLow(h, row.tool);
    std::vector<std::string> seen;
    // Walks the whole trace once, which keeps the order across different kinds of event. Asking
    // for each kind separately, as effects() does, would lose it.
    for (const auto& e : h.trace()) {
        const std::string ev = e["ev"];
        // A component taken away is written as "no " and its type, so the end of the pulse appears
        // as "no scaleAim" among the names of what was started.
        if (ev == "component" && e["op"] == "remove") seen.push_back("no " + e["type"].get<std::string>());
        if ((ev == "audio" || ev == "animation" || ev == "particles") && e["op"] == "play")
            seen.push_back(e["object"].get<std::string>());
        if (ev == "log") seen.push_back(e["text"].get<std::string>());
    }
    EXPECT_EQ(seen, row.seen);
}

// The rows differ in more than their effects: tool1 loses its pulse before the first sound, while
// tool6 clicks first and tool12 shows the hand before either.
INSTANTIATE_TEST_SUITE_P(
    Tools, PressOrders,
    ::testing::Values(PressOrder{"tool1", 1, {"no scaleAim", "rustOilSound", "itemclick", "Spray"}},
                      PressOrder{"tool2", 2, {"no scaleAim", "dustparticle", "itemclick", "rubSound"}},
                      PressOrder{"tool4", 4, {"no scaleAim", "itemclick", "showerAnimation", "showerSound"}},
                      PressOrder{"tool6", 6, {"itemclick", "no scaleAim"}},
                      PressOrder{"tool8", 8, {"itemclick", "no scaleAim", "in hand animation"}},
                      PressOrder{"tool12", 16, {"in hand animation", "itemclick", "no scaleAim"}},
                      PressOrder{"tool14", 18, {"itemclick", "no scaleAim", "dialogShowSprite", "showerSound"}}),
    [](const auto& info) { return info.param.tool; });

// Tools whose target is tested while they are dragged; getting there triggers the step once,
// which takes the tool's Drag away.
struct Arrival {
    std::string tool;
    int toolNumber;
    std::string target;
    bool tightening = false;  // the fan screwdriver's second use
    bool boings = false;
};

class Arrivals : public spine::RepairSceneFor<Arrival> {};

TEST_P(Arrivals, ReachingTheTargetTriggersTheStep) {
    const auto& row = GetParam();
    start();
    // Set before the offer, so that the tool is offered in the state its row describes. tool11 has
    // a row for each value.
    state().isScrewTightning = row.tightening;
    offer(row.toolNumber);
    h.press(row.tool);
    // A drag event away from the target comes first, which shows that moving alone does not run
    // the step.
    h.move(kNowhere);
    EXPECT_FALSE(removedDrag(row.tool)) << "not there yet";
    h.clearTrace();
    Vec3 at = h.find(row.target).position();
    // The finger moves at z = 0 whatever the target's depth, and no release follows: the step has
    // to run during the drag.
    h.move({at.x, at.y, 0});
    EXPECT_TRUE(removedDrag(row.tool)) << "the step ran";
    const auto played = objectsOf("audio", "play");
    EXPECT_EQ(std::count(played.begin(), played.end(), "boingSound") > 0, row.boings);
    // In the row for tool number 10 the flag starts false, so the step must have set it. In the
    // row for 15 it is true from the beginning and must stay so.
    if (row.tool == "tool11") { EXPECT_TRUE(state().isScrewTightning) << "the next use tightens"; }
}

INSTANTIATE_TEST_SUITE_P(Tools, Arrivals,
                         ::testing::Values(Arrival{"tool7", 7, "char1"}, Arrival{"tool9", 9, "rect1"},
                                           Arrival{"tool11", 10, "fanEmptyFram", false, true},
                                           Arrival{"tool11", 15, "fanEmptyFram", true, true},
                                           Arrival{"cleanedFan", 13, "fanEmptyFram", false, true},
                                           Arrival{"cleanedUpperFram", 14, "fanEmptyFram", false, true},
                                           Arrival{"tool12", 16, "char1"}),
                         [](const auto& info) {
                             // Parameter names must be unique within a suite, and tool11 occurs
                             // twice, so the number is added: tool11_10 and tool11_15.
                             return info.param.tool + "_" + std::to_string(info.param.toolNumber);
                         });

TEST_F(DragTool, TheTargetTestIsStrictOnTheEdgeAndBlindToDepth) {
    start();
    offer(7);
    // x = 12 keeps the tool clear of the body until the moves below, and z = 4 sets it at another
    // depth.
    h.find("tool7").setPosition({12, -2.071468f, 4});  // far in front: depth is not tested
    const sky::Bounds body = h.find("char1").sprite().worldBounds();
    // Pressed exactly on the pivot, so the grab offset is zero and the finger's x below is also
    // the pivot's x.
    h.press(Vec3{12, -2.071468f, 0});
    h.move({body.max.x, 0.3f, 0});
    EXPECT_FALSE(removedDrag("tool7")) << "a pivot on the edge is outside";
    // Only x differs from the move before, by 0.001, so the first miss can only come from the edge
    // and not from the height.
    h.move({body.max.x - 0.001f, 0.3f, 0});
    EXPECT_TRUE(removedDrag("tool7"));
}

// The fan's cover and fan and the chain finish their steps on release, wherever dropped.
struct Drop {
    std::string part;
    int toolNumber;  // 0: live from the scene itself
    bool boings;
};

class Drops : public spine::RepairSceneFor<Drop> {};

TEST_P(Drops, ReleaseAnywhereTriggersTheStep) {
    const auto& row = GetParam();
    start();
    // A part with number 0 already carries its Drag and is not offered.
    if (row.toolNumber) offer(row.toolNumber);
    h.press(row.part);
    h.move(kNowhere);
    // Still live after being dragged, so it is the release below that finishes the step.
    EXPECT_FALSE(removedDrag(row.part));
    h.clearTrace();
    h.release();
    EXPECT_TRUE(removedDrag(row.part));
    const auto played = objectsOf("audio", "play");
    EXPECT_EQ(std::count(played.begin(), played.end(), "boingSound") > 0, row.boings);
}

INSTANTIATE_TEST_SUITE_P(Parts, Drops,
                         ::testing::Values(Drop{"fanUpperCover", 11, true}, Drop{"fan", 12, true}, Drop{"cyclechain", 0, false}),
                         [](const auto& info) { return info.param.part; });

TEST_F(DragTool, TheSoapFadesInTheBubblesItIsOverAndFinishesWhenAllAreOpaque) {
    start();
    offer(3);
    // Bubbles are numbered from 1 to 16, and setting an alpha directly saves the many drag events
    // needed to reach it.
    auto setBubble = [&](int i, float a) { h.find("soapBubble" + std::to_string(i)).sprite().setColor(sky::white(a)); };
    auto bubble = [&](int i) { return h.find("soapBubble" + std::to_string(i)).sprite().alpha(); };

    pickUpAndMoveOnto("tool3", "soapBubble1");
    // Each drag event over a bubble adds 0.05 to its alpha, starting here from 0.
    EXPECT_NEAR(bubble(1), 0.05f, 1e-6f);
    EXPECT_EQ(bubble(2), 0) << "only the bubble under the tool";
    EXPECT_EQ(objectsOf("audio", "play"), (std::vector<std::string>{"itemclick", "SoupSound"}));
    // Moving to where the tool already is makes another drag event without leaving the bubble.
    h.move(h.find("tool3").position());
    EXPECT_NEAR(bubble(1), 0.10f, 1e-6f);
    EXPECT_EQ(objectsOf("audio", "play").size(), 2u) << "the soap sound is not restarted while it plays";

    setBubble(1, 0.97f);
    h.move(h.find("tool3").position());
    // 0.97 and 0.05 make 1.02, which is left above 1 for this event. The next event finds it there
    // and sets it to 1.
    EXPECT_GT(bubble(1), 1.0f);
    h.move(h.find("tool3").position());
    EXPECT_EQ(bubble(1), 1.0f) << "a bubble at 1 or more is set to exactly 1";

    // Fifteen above 0.99 and one at 0.99 is not yet done.
    for (int i = 1; i <= 15; ++i) setBubble(i, 1.0f);
    setBubble(16, 0.99f);
    // Away from the bubbles no alpha changes, but the test for all being opaque still runs on this
    // event. That makes 0.99 the exact value tested, and it is not enough.
    h.move(kNowhere);
    EXPECT_FALSE(removedDrag("tool3"));
    // 0.991 is above the limit, so the next event finishes the step even though the tool is over
    // no bubble.
    setBubble(16, 0.991f);
    h.move(kNowhere);
    EXPECT_TRUE(removedDrag("tool3"));
}

TEST_F(DragTool, TheShowerWashesEveryBubbleUntilItsThreeHundredthDragEvent) {
    start();
    offer(4);
    for (int i = 1; i <= 16; ++i) h.find("soapBubble" + std::to_string(i)).sprite().setColor(sky::white(1));
    h.find("soapBubble2").sprite().setColor(sky::white(0.1f));
    auto bubble = [&](int i) { return h.find("soapBubble" + std::to_string(i)).sprite().alpha(); };

    // The count runs over all presses of the component.
    h.press("tool4");
    h.move(kNowhere);
    // Each event takes 0.003 from a bubble's alpha.
    EXPECT_NEAR(bubble(1), 0.997f, 1e-6f);
    EXPECT_NEAR(bubble(16), 0.997f, 1e-6f) << "wherever the shower is";
    EXPECT_EQ(bubble(2), 0.0f) << "at 0.1 or below a bubble drops to 0";
    // Events 2 to 150 belong to the first press. The second press carries on with 151 to 299, so a
    // count that started again at each press would be only 149 here.
    for (int i = 2; i <= 150; ++i) h.move(kNowhere);
    h.release();
    h.press("tool4");
    for (int i = 151; i <= 299; ++i) h.move(kNowhere);
    EXPECT_EQ(h.find("tool4").getComponent<game::Drag>().showerCount, 299);
    EXPECT_FALSE(removedDrag("tool4"));
    const float before = bubble(1);
    // 299 steps of 0.003 leave about 0.103, still just above the 0.1 at which a bubble drops to 0.
    // The tolerance is wider here because rounding adds up over the many subtractions.
    EXPECT_NEAR(before, 1 - 299 * 0.003f, 1e-4f);

    h.move(kNowhere);
    EXPECT_TRUE(removedDrag("tool4"));
    // Compared exactly: the last event ends the step before it washes, so not even one more 0.003
    // may be gone.
    EXPECT_EQ(bubble(1), before) << "the 300th event washes nothing";
}

struct Screw {
    std::string name;
    int screwCount;
    std::string over;
    bool inRect1Logged;
    std::optional<Vec3> snapsTo;  // the step ran and put the screwdriver on the screw
};

class Screws : public spine::RepairSceneFor<Screw> {};

TEST_P(Screws, TheScrewdriverLooksOnlyForTheScrewItIsOfferedFor) {
    const auto& row = GetParam();
    start();
    // offer(8) adds one, so starting one lower brings the count to the row's value.
    state().screwCount = row.screwCount - 1;
    offer(8);  // raises screwCount to the row's
    h.press("tool8");
    h.clearTrace();
    const Vec3 at = h.find(row.over).position();
    // The press was on the pivot, so unless the step runs the tool ends exactly at the centre of
    // the rectangle.
    h.move({at.x, at.y, 0});
    const auto logs = h.logs();
    // The log line tells only that the tool is over rect1. It also appears for screws 4 and 6,
    // where no step runs.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "InRect1"), row.inRect1Logged ? 1 : 0);
    EXPECT_EQ(removedDrag("tool8"), row.snapsTo.has_value());
    if (row.snapsTo) {
        // The snapped position replaces the one the finger gave in the same drag event.
        EXPECT_EQ(h.find("tool8").position(), *row.snapsTo) << "put on the screw for the step";
    } else {
        EXPECT_EQ(h.find("tool8").position(), (Vec3{at.x, at.y, 0})) << "it only follows the finger";
    }
}

// Screw 1 is found over rect1 and screw 4 over rect2. Each is also tried over the other rectangle,
// and screw 6 over both, to show that nothing happens there.
INSTANTIATE_TEST_SUITE_P(
    Tool8, Screws,
    ::testing::Values(Screw{"FirstScrewOverRect1", 1, "rect1", true, Vec3{0.2012309f, -1.224884f, 0}},
                      Screw{"FourthScrewOverRect1", 4, "rect1", true, {}},
                      Screw{"FourthScrewOverRect2", 4, "rect2", false, Vec3{-3.442738f, -1.235475f, 0}},
                      Screw{"FirstScrewOverRect2", 1, "rect2", false, {}},
                      Screw{"SixthScrewOverRect1", 6, "rect1", true, {}},
                      Screw{"SixthScrewOverRect2", 6, "rect2", false, {}}),
    [](const auto& info) { return info.param.name; });

struct WindowRule {
    std::string name;
    int toolNumber;
    std::string tool;
    std::map<std::string, float> before;
    std::map<std::string, float> afterOneEvent;
    std::map<std::string, float> done;  // after the event that completes the step
};

class WindowRules : public spine::RepairSceneFor<WindowRule> {};

TEST_P(WindowRules, TheWindowToolsWorkOnlyOverTheDialogAndEndOnTheLastStep) {
    const auto& row = GetParam();
    start();
    offer(row.toolNumber);
    // Set after the offer, so these alphas are what the first drag event finds.
    for (const auto& [name, a] : row.before) h.find(name).sprite().setColor(sky::white(a));
    auto alphas = [&](const std::map<std::string, float>& expected, const char* when) {
        for (const auto& [name, a] : expected) EXPECT_NEAR(h.find(name).sprite().alpha(), a, 1e-6f) << name << " " << when;
    };

    pressLow(h, row.tool);
    // A drag event away from the dialog must change nothing, which separates being dragged from
    // being over the target.
    h.move(kNowhere);
    alphas(row.before, "away from the dialog");
    const Vec3 dialog = h.find("windowRepairDialog").position();
    // Because of the low press, the tool's pivot comes to rest 0.15 above the dialog's centre.
    h.move({dialog.x, dialog.y, 0});
    alphas(row.afterOneEvent, "after one event");
    // The first event carries the alpha past its limit, and only the next one notices and
    // finishes. The soap goes from 0.998 to 1.001 and then to exactly 1, the shower from 0.102 to
    // 0.099 and then to 0.
    EXPECT_FALSE(removedDrag(row.tool));
    h.move({dialog.x, dialog.y, 0});
    alphas(row.done, "at the end");
    EXPECT_TRUE(removedDrag(row.tool));
    // The finger is still down, so it is the finished step, not a release, that leaves the order
    // at 105.
    EXPECT_EQ(h.find(row.tool).sprite().sortingOrder(), 105);
}

// In the towel's row dialogDrop4 starts at 0.05 and does not end the step on the first event. Once
// dialogDrop1 has gone from 0.101 to 0.098, the second event clears all four drops, even
// dialogDrop3 at 0.897.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowRules,
    ::testing::Values(
        WindowRule{"Soap", 17, "tool15", {{"DialogSoapImage", 0.998f}}, {{"DialogSoapImage", 1.001f}}, {{"DialogSoapImage", 1.0f}}},
        WindowRule{"Shower", 18, "tool14", {{"DialogSoapImage", 0.102f}}, {{"DialogSoapImage", 0.099f}}, {{"DialogSoapImage", 0.0f}}},
        WindowRule{"Towel", 19, "tool13",
                   {{"dialogDrop1", 0.101f}, {"dialogDrop2", 0.5f}, {"dialogDrop3", 0.9f}, {"dialogDrop4", 0.05f}},
                   {{"dialogDrop1", 0.098f}, {"dialogDrop2", 0.497f}, {"dialogDrop3", 0.897f}, {"dialogDrop4", 0.047f}},
                   {{"dialogDrop1", 0.0f}, {"dialogDrop2", 0.0f}, {"dialogDrop3", 0.0f}, {"dialogDrop4", 0.0f}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(DragTool, OutsideTheRepairScenesAToolOnlyFollowsAndJumpsBack) {
    // The same objects as in the repair scenes, loaded under number 1, so the scene's number is
    // what makes the difference.
    h.scene(1, test::repairSceneJson());
    h.load(1);
    h.frame();
    sky::Object tool = h.find("tool1");  // the controller made it live here too
    auto& drag = tool.getComponent<game::Drag>();
    // The handlers hold these by reference, so the counters must stay in scope while the events
    // are driven.
    int down = 0, moved = 0, up = 0;
    drag.ActionDownEvent.subscribe([&] { ++down; });
    drag.ActionMoveEvent.subscribe([&] { ++moved; });
    drag.ActionUpEvent.subscribe([&] { ++up; });
    const Vec3 home = tool.position();
    h.clearTrace();

    h.press("tool1");
    h.move({1, 1, 0});
    EXPECT_EQ(tool.position(), (Vec3{1, 1, 0}));
    h.release();
    EXPECT_EQ(tool.position(), home);
    // Each event fires once for the press, the move and the release, so listeners are still served
    // where the tool has no effects of its own.
    EXPECT_EQ((std::vector<int>{down, moved, up}), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(h.events("audio").empty());
    EXPECT_TRUE(h.events("component").empty()) << "the pulse is left alone";
    EXPECT_TRUE(hidden("instruction1"));
}

TEST_F(DragTool, AnObjectWithoutARowOnlyFollowsAndJumpsBack) {
    start();
    sky::Object stranger = h.find("airPump");
    // The component is added by hand to an object that has no effects listed for it, and the frame
    // after it lets it start before the press.
    stranger.addComponent<game::Drag>();
    h.frame();
    const Vec3 home = stranger.position();
    h.clearTrace();
    h.press("airPump");
    h.move({2, 2, 0});
    EXPECT_EQ(stranger.position(), (Vec3{2, 2, 0}));
    h.release();
    EXPECT_EQ(stranger.position(), home);
    EXPECT_TRUE(h.events("audio").empty());
    EXPECT_TRUE(h.faults().empty());
}

class Pulses : public spine::RepairSceneFor<float> {};

TEST_P(Pulses, ThePulseGrowsByATenthFromTheCurrentScaleAndBack) {
    const float s = GetParam();
    start();
    sky::Object tool = h.find("tool3");
    // Set before the pulse is added, because the pulse takes the scale it finds as its starting
    // point.
    tool.setLocalScale({s, s, 1});
    tool.addComponent<game::scaleAim>();
    h.frame();  // it starts
    h.frames(42);
    // The growth is an added 0.1, not ten per cent: 0.9 goes to 1.0, not 0.99. It takes 42 frames
    // to get there and 42 more to come back.
    EXPECT_NEAR(tool.localScale().x, s + 0.1f, 1e-4f);
    EXPECT_NEAR(tool.localScale().y, s + 0.1f, 1e-4f);
    EXPECT_EQ(tool.localScale().z, 1);
    h.frames(42);
    EXPECT_NEAR(tool.localScale().x, s, 1e-4f);
}

// These are the two scales at which the tools in PickUps are held, kFull and kHeld.
INSTANTIATE_TEST_SUITE_P(Scales, Pulses, ::testing::Values(1.0f, 0.9f));

}  // namespace
