// The hammer swings by itself for 8 s while the tail shows its broken frames; then the three
// windows are mended one after the other, each offered only when the one before is done.
#include <string>
#include <vector>

#include "game/repair/finishing_buttons.hpp"
#include "late_repair.hpp"
#include "platform/tween.hpp"

namespace {

using game::finishing::kColourButton;
using game::finishing::kTailButton;
using test::LateRepair;

// tailFrames is a prefix: the test appends 1 to 7, so "char1brokenTail" is expected first as
// "char1brokenTail1".
struct Aeroplane {
    int selectedChar;
    const char* tailFrames;
    float handX, handY;  // over the first window
};
constexpr Aeroplane kAeroplanes[] = {
    {1, "char1brokenTail", -2.42f, 0.73f},
    {2, "char2brokenTail", -1.47f, 0.5f},
    {7, "char2brokenTail", -1.47f, 0.5f},  // anything but 1 is the second aeroplane
};

TEST(Hammer, SwingsEightSecondsThroughSevenTailFramesAndOffersTheFirstWindow) {
    for (const Aeroplane& plane : kAeroplanes) {
        SCOPED_TRACE("i_selectedChar " + std::to_string(plane.selectedChar));
        LateRepair r(plane.selectedChar);
        r.controller().toolNumber = 16;
        r.send("enableFirsttool");
        r.h.frame();
        r.send("HammerAction1");
        ASSERT_TRUE(r.runUntilCalled("HammerAction2", 1.3));
        // Frame of the swing's start; the expected times of tail, sound and stop below are counted
        // from it.
        const long long swing = r.callFrame("HammerAction2");
        test::expectAt(r.at("tool12"), 5.102945f, 1.079816f, "over the tail");

        std::vector<float> angle;  // z of the hammer, frame by frame from the swing's start
        // At 60 frames a second this is 9 s: the 8 s of swinging and one more to show that the
        // hammer stays still. angle[f - 1] belongs to frame f.
        for (int f = 1; f <= 540; ++f) {
            r.h.frame();
            angle.push_back(r.h.find("tool12").localRotation().z);
        }
        // 0.2 s up to 40.54 degrees and 0.2 s back, until the swing is stopped at 8 s.
        EXPECT_NEAR(angle[12 - 1], 40.54f, 1e-3f);
        EXPECT_NEAR(angle[24 - 1], 0.0f, 1e-3f);
        // Frame 36 is 0.6 s, the top of the second swing, so the motion has to repeat and not end
        // after one return.
        EXPECT_NEAR(angle[36 - 1], 40.54f, 1e-3f);
        // Exact equality, since a rotation still running after frame 480 would change the value;
        // the resting angle itself is not checked.
        for (int f = 481; f <= 540; ++f) EXPECT_EQ(angle[f - 1], angle[480 - 1]) << "frame " << f;

        std::vector<std::pair<std::string, long long>> tail;
        for (const auto& e : r.h.events("sprite"))
            if (e["object"] == "Aeroplanetail") tail.emplace_back(e["frame"], e["f"].get<long long>() - swing);
        std::vector<std::pair<std::string, long long>> expected;
        // One picture per second: k = 1 is due at frame 60 and k = 7 at 420, a second before the
        // stop. Comparing whole lists also catches extra, missing or misordered pictures.
        for (int k = 1; k <= 7; ++k) expected.emplace_back(plane.tailFrames + std::to_string(k), 60 * k);
        EXPECT_EQ(tail, expected);
        EXPECT_EQ(r.controller().HammerCount, 8);

        std::vector<std::pair<std::string, long long>> sound;
        std::vector<long long> swingStops;
        for (const auto& e : r.h.events("audio"))
            if (e["object"] == "HammerSound") sound.emplace_back(e["op"], e["f"].get<long long>() - swing);
        // The kind is checked too, so that stopping another sort of tween on the hammer is not
        // taken for the end of the swing.
        for (const auto& e : r.h.events("tween"))
            if (e["object"] == "tool12" && e["kind"] == "rotateTo" && e["op"] == "stop") swingStops.push_back(e["f"].get<long long>() - swing);
        EXPECT_EQ(sound, (std::vector<std::pair<std::string, long long>>{{"play", 0}, {"stop", 480}}));
        EXPECT_EQ(swingStops, std::vector<long long>{480});

        ASSERT_TRUE(r.runUntilCalled("HammerAction5", 2.5));
        EXPECT_FLOAT_EQ(r.at("tool12").x, -8.0f);
        test::expectAt(r.at("handInstruction"), plane.handX, plane.handY, "hand over the first window");
        EXPECT_TRUE(r.h.find("crackWindow1").button().enabled());
        EXPECT_FALSE(r.h.find("crackWindow2").button().enabled());
        EXPECT_EQ(r.controller().toolNumber, 16);
        EXPECT_TRUE(r.h.faults().empty());
    }
}

// handler is the method a tap must reach; setsCrackedMirror tells whether that tap also changes
// the BrokenMirror picture.
struct Window {
    const char* name;
    const char* handler;
    bool setsCrackedMirror;
};
constexpr Window kWindows[] = {
    {"crackWindow1", "FrontWindowsAction", false},
    {"crackWindow2", "centreWindowAction", true},
    {"crackWindow3", "backWindowsAction", true},
};

struct Hand {
    float x, y;
};
// Indexed by the window just mended; there are two entries because no window follows the third, so
// reads need w < 2.
constexpr Hand kHandAfter[] = {{-0.22f, 0.73f}, {1.732f, 0.73f}};

std::string drop(int i) { return "dialogDrop" + std::to_string(i); }

// The steps inside the dialog are reached by the messages the drag tool sends when each
// fade is complete; the fades themselves are set here as the tools would leave them.
void mendInDialog(LateRepair& r) {
    ASSERT_TRUE(r.runUntilTool(17, 1.2));
    r.h.find("DialogSoapImage").sprite().setColor(sky::white(1));
    r.send("windowRepairDialogAction2");
    ASSERT_TRUE(r.runUntilTool(18, 1.3));

    r.h.find("DialogSoapImage").sprite().setColor(sky::white(0));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.h.find(drop(i)).localScale(), (sky::Vec3{0, 0, 1})) << "dry before the shower";
    r.send("windowRepairShowerAction1");
    EXPECT_EQ(r.h.find("dialogShowSprite").localScale(), (sky::Vec3{0, 0, 0}));
    r.h.seconds(0.9);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.h.find(drop(i)).localScale(), (sky::Vec3{1, 1, 1})) << "drops after the shower";
    ASSERT_TRUE(r.runUntilTool(19, 0.5));

    // Wiped drops are transparent; the caller later expects the game to have made them white again
    // for the next window.
    for (int i = 1; i <= 4; ++i) r.h.find(drop(i)).sprite().setColor(sky::white(0));
    r.send("windowRepairTowelAction1");
    // For the second and third windows this undoes the "window2" picture set by the tap.
    EXPECT_EQ(r.frameOf("BrokenMirror"), "window1");
    ASSERT_TRUE(r.runUntilCalled("windowRepairTowelAction3", 2.5));
}

TEST(Windows, EachWindowIsOfferedInTurnAndLeavesTheDropsReset) {
    for (const int plane : {1, 2}) {
        SCOPED_TRACE("i_selectedChar " + std::to_string(plane));
        // One game serves all three windows, so state left over from one would show in the next.
        LateRepair r(plane);
        r.controller().toolNumber = 16;
        r.send("HammerAction5");

        for (int w = 0; w < 3; ++w) {
            const Window& window = kWindows[w];
            SCOPED_TRACE(window.name);
            // Counts and sprite events must cover this round alone; otherwise the handler called
            // for the first window would still be counted in the second round.
            r.h.clearTrace();
            // Only the window on offer answers a tap, whichever are tapped.
            for (const Window& other : kWindows)
                if (&other != &window) r.h.tap(other.name);
            for (const Window& other : kWindows) EXPECT_EQ(r.callCount(other.handler), 0) << other.handler;
            r.h.tap(window.name);
            ASSERT_EQ(r.callCount(window.handler), 1);
            EXPECT_FALSE(r.h.find(window.name).button().enabled());
            // The previous round reached tool 19, so from the second window on this also shows
            // that the number was put back to 16.
            EXPECT_EQ(r.controller().toolNumber, 16);

            std::vector<std::string> mirror;
            for (const auto& e : r.h.events("sprite"))
                if (e["object"] == "BrokenMirror") mirror.push_back(e["frame"]);
            EXPECT_EQ(mirror, window.setsCrackedMirror ? std::vector<std::string>{"window2"} : std::vector<std::string>{});

            // A fatal assertion in mendInDialog leaves only that function; the wrapper makes it
            // end this test too.
            ASSERT_NO_FATAL_FAILURE(mendInDialog(r));
            EXPECT_EQ(r.frameOf(window.name), "windows");
            EXPECT_EQ(r.controller().WindowsCount, w + 1);
            EXPECT_FLOAT_EQ(r.at("windowRepairDialog").y, -7.025887f);
            if (w < 2) {
                // Wiping left the drops at alpha 0 and the shower left them at scale 1. Both must
                // be undone, or the next shower would grow transparent drops or begin with drops
                // already full size.
                for (int i = 1; i <= 4; ++i) {
                    EXPECT_EQ(r.h.find(drop(i)).sprite().color(), sky::white(1)) << drop(i);
                    EXPECT_EQ(r.h.find(drop(i)).localScale(), (sky::Vec3{0, 0, 1})) << drop(i);
                }
                test::expectAt(r.at("handInstruction"), kHandAfter[w].x, kHandAfter[w].y, "hand over the next window");
                EXPECT_TRUE(r.h.find(kWindows[w + 1].name).button().enabled());
            } else {
                EXPECT_EQ(r.h.find("handInstruction").localScale(), (sky::Vec3{0, 0, 0})) << "no hand after the last window";
                EXPECT_EQ(r.controller().toolNumber, 19);
            }
        }
        r.h.seconds(1.5);
        test::expectAt(r.at("colorBtn"), kColourButton.x, kColourButton.y, "colour button in");
        test::expectAt(r.at("seatBtn"), kTailButton.x, kTailButton.y, "tail button in");
        EXPECT_TRUE(r.h.faults().empty());
    }
}

}  // namespace
