// The authored scenes in content/scenes: every object, part, frame and button binding the game's
// code looks up by name is there, the physics layers keep each contact counter to its own
// marks, and the places the code moves tools to meet the authored objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "game/repair/finishing_buttons.hpp"
#include "game/repair/mark_layers.hpp"
#include "game/repair/tray_places.hpp"
#include "game/screens/gate_questions.hpp"
#include "game/services/exhibit_ads.hpp"
#include "game/state/game_manager.hpp"
#include "support/started_game.hpp"

namespace {

using test::Harness;

// The tests load the real content into a new harness per scene and compare it with what the game
// expects of it. Tables built by repairNames and namesOf list objects with the parts, button
// methods and sprite frames they need, and one test walks those tables; the others check faults,
// layers, a whole spraying pass and positions. The parts are bits, so that one object can ask for
// several with |. A name, frame or place changed in the code or in a scene has to be changed in
// these tables too.
enum Part : unsigned { kSprite = 1, kAudio = 2, kParticles = 4, kButton = 8, kAnim = 16 };

// With parts at 0 the object only has to exist. An empty method on an entry with kButton asks for
// a button but leaves its binding and target unchecked.
struct Expect {
    std::string name;
    unsigned parts = 0;
    std::string method;               // the button's method, when kButton
    std::vector<std::string> frames;  // frames the code switches the sprite to, in its own collection
};

// Both ends are included: "body" from 21 to 26 gives six names, body21 to body26.
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

// Takes the first list by value, so shared lists such as kTails are not changed when they are
// joined to others.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Leaves method and frames empty; an object whose binding or frames matter needs its own
// push_back.
void add(std::vector<Expect>& out, const std::vector<std::string>& names, unsigned parts) {
    for (const auto& n : names) out.push_back({n, parts, "", {}});
}

std::unique_ptr<Harness> makeHarness() { return test::startGame({.content = test::realContent()}); }

// Twelve names, 1 to 6 and 21 to 26. Both repair scenes are checked against all of them, so the
// collection used by char1 must hold both sets in either scene.
const std::vector<std::string> kBodies = join(numbered("body", 1, 6), numbered("body", 21, 26));
const std::vector<std::string> kTails = join(numbered("tail", 1, 8), numbered("tail", 21, 26));

// Serves scenes 2 and 3 alike, so a name that only one of them authors would fail in the other.
std::vector<Expect> repairNames() {
    std::vector<Expect> e;
    e.push_back({"treatmentScene", 0, "", {}});
    e.push_back({"char1", kSprite, "", kBodies});
    e.push_back({"Aeroplanetail", kSprite, "",
                 join(kTails, join(numbered("char1brokenTail", 1, 7), numbered("char2brokenTail", 1, 7)))});
    // These go in with no parts at first; the loop below raises eleven of them to kSprite, which
    // leaves airPump, fullChain, cyclechain, fanRapairDialog and woundRemover at 0 here.
    add(e, {"handInstruction", "rect1", "rect2", "penctureImage", "airPump", "fullChain", "cyclechain", "fanRapairDialog",
            "fanEmptyFram", "fanUpperCover", "fan", "cleanedFan", "cleanedUpperFram", "windowRepairDialog",
            "DialogSoapImage", "woundRemover"},
        0);
    // Works on the entries added so far, so it must come after the add above; x is a reference
    // because the entry itself is changed.
    for (const char* n : {"handInstruction", "rect1", "rect2", "penctureImage", "fanEmptyFram", "fanUpperCover", "fan",
                          "cleanedFan", "cleanedUpperFram", "windowRepairDialog", "DialogSoapImage"})
        for (auto& x : e)
            if (x.name == n) x.parts = kSprite;
    // The ranges leave out tool9 and tool10, which need more than a sprite and get their own
    // entries next.
    add(e, join(numbered("tool", 1, 8), numbered("tool", 11, 15)), kSprite);
    e.push_back({"tool9", kSprite | kButton, "airPumpAction", {}});
    e.push_back({"tool10", kSprite | kAnim, "", {}});
    add(e, {"Spray", "showerAnimation", "dialogShowSprite"}, kSprite | kAnim);
    for (const auto& n : numbered("dust", 1, 54)) e.push_back({n, kSprite, "", {"dust2"}});
    add(e, join(numbered("drop", 1, 20), join(numbered("pencildust", 1, 20), numbered("soapBubble", 1, 16))), kSprite);
    add(e, join(numbered("instruction", 1, 9), join(numbered("screw", 1, 5), numbered("cracke", 1, 3))), kSprite);
    add(e, numbered("dialogDrop", 1, 4), kSprite);
    for (const auto& n : numbered("fanScrew", 1, 4)) e.push_back({n, kSprite, "", {"screw"}});
    e.push_back({"BrokenMirror", kSprite, "", {"window1", "window2"}});
    e.push_back({"crackWindow1", kSprite | kButton, "FrontWindowsAction", {"windows"}});
    e.push_back({"crackWindow2", kSprite | kButton, "centreWindowAction", {"windows"}});
    e.push_back({"crackWindow3", kSprite | kButton, "backWindowsAction", {"windows"}});
    e.push_back({"fanbtn", kSprite | kButton, "backTyreRepairBtnAction", {}});
    e.push_back({"colorBtn", kSprite | kButton, "colorBtnAction", {}});
    e.push_back({"seatBtn", kSprite | kButton, "seatBtnAction", {}});
    e.push_back({"nextBatn", kSprite | kButton, "nextBtnAction", {}});
    e.push_back({"backBTn", kSprite | kButton, "backBTnAction", {}});
    // No method is given for the tyres, so only the presence of a button is checked, not what it
    // calls.
    e.push_back({"frontTyre", kSprite | kButton, "", {"frontWheel6"}});
    e.push_back({"backTyre", kSprite | kButton, "", {"backWheel6"}});
    e.push_back({"infectedTyre", kSprite | kButton, "", {"backWheel3", "backWheel4"}});
    e.push_back({"infectedTyre1", kSprite | kButton, "", {"frontWheel3", "frontWheel4"}});
    // A second entry for a name listed above with no parts; both are checked, and this one adds
    // the sprite and its frame.
    e.push_back({"woundRemover", kSprite, "", {"cotton stick after blood"}});
    add(e, {"starParticles", "dustparticle", "bubbleParticlesOnCycle", "tool6Particles", "tool10Particles",
            "oilDropParticles1", "oilDropParticles2", "oilDropParticles3", "germParticles", "fatBurnParticles"},
        kParticles);
    add(e, {"endSound", "itemclick", "rustOilSound", "rubSound", "showerSound", "clothSound", "SoupSound", "boingSound",
            "dropSound", "boltSound", "airSound", "chainSound", "electricitySound2", "HammerSound", "electricitySound",
            "clothRubbingSound", "sparkSound", "fatBurnSound", "lazerGunSound", "woundRemoverSound", "germKill",
            "spraySound", "bgMusic"},
        kAudio);
    return e;
}

// The cases that break go on to the shared bgMusic entry at the end. Scenes 2 and 3 return early
// because repairNames already lists it.
std::vector<Expect> namesOf(int scene) {
    std::vector<Expect> e;
    switch (scene) {
        case 0:
            add(e, {"mainMenuparticles", "mainMenuparticles2"}, kParticles);
            e.push_back({"playBtn", kSprite | kButton, "playButtonAction", {}});
            e.push_back({"MoreGameBtn", kSprite | kButton, "moreGameAction", {}});
            e.push_back({"rateBtn", kSprite | kButton, "rateGameAction", {}});
            e.push_back({"titile", kSprite, "", {}});
            // The grown-ups' door and corner.
            e.push_back({"grownUpsBtn", kSprite | kButton, "grownUpsAction", {}});
            add(e, {"parentalGate", "grownUpsCorner"}, 0);
            e.push_back({"gateBackdrop", kSprite | kButton, "gateCloseAction", {}});
            e.push_back({"gateCloseBtn", kSprite | kButton, "gateCloseAction", {}});
            e.push_back({"gatePanel", kSprite | kButton, "gatePanelAction", {}});
            // Object and method share one name for each digit, from gateKey0 to gateKey9.
            for (int d = 0; d <= 9; ++d) e.push_back({"gateKey" + std::to_string(d), kSprite | kButton, "gateKey" + std::to_string(d), {}});
            {
                std::vector<std::string> sums;
                // The frame names come from the game's own question table, so a question added
                // there is checked here without touching this list.
                for (const auto& q : game::kGateQuestions) sums.emplace_back(q.frame);
                e.push_back({"gateQuestion", kSprite, "", sums});
            }
            // Eleven frames for each slot: the empty one and the digits 0 to 9.
            for (const char* slot : {"gateSlot1", "gateSlot2"})
                e.push_back({slot, kSprite, "", join({"gateSlot"}, numbered("gateDigit", 0, 9))});
            // Has no kButton, so the test asks only for its sprite and the three frames.
            e.push_back({"gateHoldBtn", kSprite, "", {"gateHold", "gateHoldReady", "gateWrong"}});
            e.push_back({"gateHoldFill", kSprite, "", {}});
            e.push_back({"cornerBackdrop", kSprite | kButton, "cornerCloseAction", {}});
            e.push_back({"cornerCloseBtn", kSprite | kButton, "cornerCloseAction", {}});
            e.push_back({"cornerPanel", kSprite | kButton, "cornerPanelAction", {}});
            e.push_back({"musicSwitch", kSprite | kButton, "musicSwitchAction", {"musicOn", "musicOff"}});
            e.push_back({"soundsSwitch", kSprite | kButton, "soundsSwitchAction", {"soundsOn", "soundsOff"}});
            e.push_back({"assistSwitch", kSprite | kButton, "assistSwitchAction", {"assistOn", "assistOff"}});
            break;
        case 1:
            e.push_back({"dialogeoiImage", kSprite, "", {}});
            e.push_back({"char1", kSprite | kButton, "charater1Action", {}});
            e.push_back({"char2", kSprite | kButton, "charcater2Action", {}});
            e.push_back({"backBTN", kSprite | kButton, "backBTNAction", {}});
            e.push_back({"endSound", kAudio, "", {}});
            break;
        case 2:
        case 3: return repairNames();
        case 4:
            e.push_back({"particles", kParticles, "", {}});
            // The bodies and tails are split here: the first aeroplane's objects need only the low
            // numbers and the second's only those from 21, unlike in the repair scenes.
            e.push_back({"char1", kSprite, "", numbered("body", 1, 6)});
            e.push_back({"char2", kSprite, "", numbered("body", 21, 26)});
            e.push_back({"Aeroplanetail", kSprite, "", numbered("tail", 1, 8)});
            e.push_back({"Aeroplanetail1", kSprite, "", numbered("tail", 21, 26)});
            add(e, {"wheel1", "wheel2", "wheel3", "wheel11", "wheel21", "wheel31"}, kSprite);
            e.push_back({"unbelievable", kAudio, "", {}});
            e.push_back({"buttons", 0, "", {}});
            break;
        case 5:
            e.push_back({"dialogeoiImage", kSprite, "", {}});
            e.push_back({"nextBtn", kSprite | kButton, "nextBtnAction", {}});
            break;
    }
    e.push_back({"bgMusic", kAudio, "", {}});
    return e;
}

TEST(Content, EverySceneRunsWithoutAuthoringFaults) {
    for (int scene = 0; scene <= 5; ++scene) {
        auto h = makeHarness();
        h->load(scene);
        h->seconds(7);  // past the selection screen's slide-ins and the title's pulse start
        EXPECT_EQ(h->world().sceneIndex(), scene);
        // front() is evaluated only when the expectation fails, that is, when there is a fault to
        // show; on an empty list it would be undefined.
        EXPECT_TRUE(h->faults().empty()) << "scene " << scene << ": " << h->faults().front();
    }
}

TEST(Content, EveryNameTheCodeLooksUpIsAuthored) {
    for (int scene = 0; scene <= 5; ++scene) {
        auto h = makeHarness();
        h->load(scene);
        h->frame();
        for (const Expect& x : namesOf(scene)) {
            SCOPED_TRACE("scene " + std::to_string(scene) + ", object \"" + x.name + "\"");
            sky::Object o = h->find(x.name);
            // ASSERT ends the whole test, so after a missing object neither the remaining names
            // nor the later scenes are looked at.
            ASSERT_TRUE(o.exists());
            const sky::ObjectData* d = h->world().get(o.id());
            ASSERT_NE(d, nullptr);
            // The bits are tested one by one: an entry with kSprite | kButton goes through both
            // checks.
            if (x.parts & kSprite) {
                EXPECT_TRUE(d->sprite) << "no sprite";
            }
            if (x.parts & kAudio) {
                EXPECT_TRUE(d->audio) << "no audio source";
            }
            if (x.parts & kParticles) {
                EXPECT_TRUE(d->particles) << "no particle system";
            }
            if (x.parts & kAnim) {
                // The sprite is tested first so that a missing one fails the check instead of
                // being dereferenced.
                EXPECT_TRUE(d->sprite && !d->sprite->animation.frames.empty()) << "no animation";
            }
            if (x.parts & kButton) {
                // Has to be an ASSERT, since the lines below read through the button.
                ASSERT_TRUE(d->button) << "no button";
                if (!x.method.empty()) {
                    EXPECT_EQ(d->button->method, x.method);
                    // A button with the right method name still does nothing useful if the object
                    // it calls is not in the scene.
                    EXPECT_TRUE(h->world().get(d->button->target.id())) << "button target missing";
                }
            }
            for (const auto& f : x.frames) {
                ASSERT_TRUE(d->sprite);
                // Frames are looked up in the collection the sprite already uses, because the code
                // switches only the frame name.
                EXPECT_TRUE(h->world().sprites().frame(d->sprite->collection, f))
                    << "collection \"" << d->sprite->collection << "\" lacks frame \"" << f << "\"";
            }
        }
    }
}

// Which mark layer each contact counter must reach: the authored dirt (12) for the spray, and
// for the others the layers the steps arm their marks on: the sprayed dirt for the brush, drops
// for the cloth, dust for the duster.
TEST(Content, EachContactCounterTouchesOnlyItsOwnMarks) {
    namespace marks = game::marks;
    // Pairs each tool with the one mark layer it may touch. The literal 12 is the layer the dirt
    // is authored on, before spraying moves it.
    const std::vector<std::pair<std::string, int>> tools = {
        {"tool1", 12}, {"tool2", marks::kSprayedDirt}, {"tool5", marks::kDrops}, {"tool6", marks::kPencilDust}};
    for (int scene : {2, 3}) {
        auto h = makeHarness();
        h->load(scene);
        h->frame();
        const auto& physics = h->world().physics();
        for (const auto& [name, marks] : tools) {
            const int layer = h->find(name).layer();
            // Tries all four mark layers for each tool and expects a match on exactly one: tool2
            // must touch the sprayed dirt but neither drops, dust nor layer 12. The binding marks
            // hides the namespace alias, yet marks:: still works because lookup before :: skips
            // variables.
            for (int markLayer : {marks::kSprayedDirt, marks::kDrops, marks::kPencilDust, 12})
                EXPECT_EQ(physics.touches(layer, markLayer), markLayer == marks)
                    << "scene " << scene << ": " << name << " on layer " << layer << " and mark layer " << markLayer;
            EXPECT_EQ(h->find(name).colliderCount(), 1) << name;
        }
        // The dirt can be touched from the start, with its collider in place.
        for (int i = 1; i <= 54; ++i) {
            const sky::Object d = h->find("dust" + std::to_string(i));
            EXPECT_EQ(d.layer(), 12);
            EXPECT_EQ(d.colliderCount(), 1);
        }
        for (int i = 1; i <= 20; ++i) {
            // Drops and dust start without a collider, so no tool can count them before an earlier
            // step has armed them.
            EXPECT_EQ(h->find("drop" + std::to_string(i)).colliderCount(), 0);
            EXPECT_EQ(h->find("pencildust" + std::to_string(i)).colliderCount(), 0);
        }
    }
}

// The spray rubbed over the aeroplane darkens all the dirt and nothing else, and hands over to
// the brush: the marks sit where the tool can reach them.
TEST(Content, SprayingTheAeroplaneFinishesTheFirstStep) {
    for (int scene : {2, 3}) {
        auto h = makeHarness();
        h->load(scene);
        h->frames(2);
        h->press("tool1");
        for (int i = 1; i <= 54; ++i) {
            // Read anew for each mark. Only x and y go to the finger, which stays at z 0.
            const sky::Vec3 p = h->find("dust" + std::to_string(i)).position();
            h->move({p.x, p.y, 0});
            // A second move, 0.01 to the side, keeps the finger on the mark a little longer before
            // it travels to the next.
            h->move({p.x + 0.01f, p.y, 0});
        }
        h->release();
        // Longer than the 1.1 s the spray needs to return to the tray, after which the brush goes
        // live.
        h->seconds(1.5);
        for (int i = 1; i <= 54; ++i)
            EXPECT_EQ(h->find("dust" + std::to_string(i)).sprite().frame(), "dust2") << "scene " << scene << " dust" << i;
        // The dust belongs to a later step, so it must still be fully opaque after the spraying.
        for (int i = 1; i <= 20; ++i) EXPECT_FLOAT_EQ(h->find("pencildust" + std::to_string(i)).sprite().alpha(), 1.0f);
        EXPECT_TRUE(h->faults().empty()) << h->faults().front();
        // The brush is live: it no longer sits still under a press.
        h->press("tool2");
        // Taken after the press, so that a shift caused by the press itself is not counted as
        // dragging.
        const sky::Vec3 before = h->find("tool2").position();
        h->move({before.x + 1, before.y + 1, 0});
        EXPECT_NEAR(h->find("tool2").position().x, before.x + 1, 1e-3) << "scene " << scene;
        h->release();
    }
}

// The scenes author the first tray's tools in the places their steps send them back to, and
// what comes in later on the line it slides along: across for tools 5 to 7, up for the rest.
TEST(Content, ToolsAndButtonsWaitInLineWithTheirPlaces) {
    namespace tray = game::tray;
    namespace finishing = game::finishing;
    // sameX and sameY say which coordinates must already match the place. The other one is where
    // the object still has to slide.
    struct Row {
        const char* name;
        game::Place place;
        bool sameX, sameY;
    };
    // tool5 and tool8 share kLeft but arrive differently: tool5 slides across, so only its y is
    // checked, while tool8 comes up from below or above and only its x is.
    const Row rows[] = {
        {"tool1", tray::kTool1, true, true},
        {"tool2", tray::kTool2, true, true},
        {"tool3", tray::kTool3, true, true},
        {"tool4", tray::kTool4, true, true},
        {"tool5", tray::kLeft, false, true},
        {"tool6", tray::kMiddle, false, true},
        {"tool7", tray::kRight, false, true},
        {"tool8", tray::kLeft, true, false},
        {"tool9", tray::kRight, true, false},
        {"colorBtn", finishing::kColourButton, true, false},
        {"seatBtn", finishing::kTailButton, true, false},
    };
    for (int scene : {2, 3}) {
        auto h = makeHarness();
        h->load(scene);
        h->frame();
        for (const Row& row : rows) {
            // Compared in local coordinates, the same ones in which the cleaning tests find the
            // tools back in their places.
            const sky::Vec3 at = h->find(row.name).localPosition();
            if (row.sameX) { EXPECT_FLOAT_EQ(at.x, row.place.x) << "scene " << scene << ": " << row.name; }
            if (row.sameY) { EXPECT_FLOAT_EQ(at.y, row.place.y) << "scene " << scene << ": " << row.name; }
        }
    }
}

// Places the code moves tools to must land on the authored targets.
TEST(Content, TargetsMeetTheCodesPlaces) {
    struct Drop { float x, y; const char* rect; };
    // The order matters: entry i belongs to screw i + 1, so the first three screws drop on rect1
    // and the last two on rect2.
    const Drop drops[] = {{0.2012309f, -1.224884f, "rect1"}, {-0.5134746f, -1.111695f, "rect1"},
                          {0.3144197f, -0.6977478f, "rect1"}, {-3.442738f, -1.235475f, "rect2"},
                          {-3.334036f, -0.6410122f, "rect2"}};
    for (int scene : {2, 3}) {
        auto h = makeHarness();
        h->load(scene);
        h->frame();
        for (int i = 0; i < 5; ++i) {
            const sky::Bounds b = h->find(drops[i].rect).sprite().worldBounds();
            // The comparisons are strict, so a drop point exactly on the edge of the rectangle
            // fails.
            EXPECT_TRUE(b.min.x < drops[i].x && drops[i].x < b.max.x && b.min.y < drops[i].y && drops[i].y < b.max.y)
                << "scene " << scene << ": drop point of screw " << i + 1 << " outside " << drops[i].rect;
            // The screws are authored on their own drop points already, to within 0.05 on each
            // axis.
            const sky::Vec3 s = h->find("screw" + std::to_string(i + 1)).position();
            EXPECT_NEAR(s.x, drops[i].x, 0.05f);
            EXPECT_NEAR(s.y, drops[i].y, 0.05f);
        }
        // The hint hand's fingertip for the windows lies on or just under each window.
        const float first = scene == 3 ? -2.42f : -1.47f, firstY = scene == 3 ? 0.73f : 0.5f;
        // Only the first window's point differs between the two scenes. Row w belongs to
        // crackWindow w + 1.
        const float hands[3][2] = {{first, firstY}, {-0.22f, 0.73f}, {1.732f, 0.73f}};
        for (int w = 0; w < 3; ++w) {
            const sky::Bounds b = h->find("crackWindow" + std::to_string(w + 1)).sprite().worldBounds();
            // The lower edge is relaxed by 0.1: a window whose bottom is at 0.8 still accepts a
            // fingertip at 0.73, because 0.8 - 0.1 = 0.7. The other edges have no such margin.
            EXPECT_TRUE(b.min.x < hands[w][0] && hands[w][0] < b.max.x && b.min.y - 0.1f < hands[w][1] &&
                        hands[w][1] < b.max.y)
                << "scene " << scene << ": window " << w + 1;
        }
        // What starts on screen sits in the safe area; dialogs and later tools wait off screen.
        for (const char* n : {"tool1", "tool2", "tool3", "tool4", "char1", "crackWindow1", "fanbtn", "backBTn"}) {
            // Only the object's position is tested here, so a large sprite may reach beyond these
            // limits.
            const sky::Vec3 p = h->find(n).position();
            EXPECT_TRUE(std::abs(p.x) <= 5.2f && std::abs(p.y) <= 2.9f) << "scene " << scene << ": " << n;
        }
        for (const char* n : {"tool5", "tool6", "tool7", "tool8", "tool9", "tool10", "tool12", "colorBtn", "seatBtn",
                              "nextBatn", "fanRapairDialog", "windowRepairDialog"}) {
            const sky::Bounds b = h->find(n).sprite().worldBounds();
            // The whole sprite must lie beyond one edge, and any one will do. One that is 1 wide
            // and centred at x = 6 starts at 5.5 and passes; at a width of 2 it would start at 5.0
            // and fail unless it is clear above or below.
            EXPECT_TRUE(b.min.x > 5.34f || b.max.x < -5.34f || b.min.y > 3.0f || b.max.y < -3.0f)
                << "scene " << scene << ": " << n << " is on screen at the start";
        }
    }
}

}  // namespace
