// From the laser that follows the pump to the finishing buttons, played with the finger only:
// taps on the buttons that are offered, tools pressed, dragged along a path and let go.
#include <string>
#include <string_view>
#include <vector>

#include "game/repair/finishing_buttons.hpp"
#include "game/tools/Drag.hpp"
#include "late_repair.hpp"

namespace {

using game::finishing::kColourButton;
using game::finishing::kTailButton;
using test::LateRepair;

class Player {
public:
    explicit Player(LateRepair& r) : r_(r) {}

    void tapWhenOffered(std::string_view button, double within) {
        ASSERT_TRUE(r_.runUntil([&] { return r_.h.find(button).button().enabled(); }, within)) << button << " never offered";
        r_.h.tap(button);
    }

    // Presses the live tool, drags it to `to`, keeps the finger there until the tool's step
    // has taken it, and lets go.
    void dragInto(std::string_view tool, sky::Vec3 to, double within, double holdAtMost = 0.1) {
        ASSERT_NO_FATAL_FAILURE(pressAndDrag(tool, to, within));
        ASSERT_TRUE(r_.runUntil([&] { return !live(tool); }, holdAtMost)) << tool << " did not complete its step";
        r_.h.release();
    }

    // A tool whose step comes when it is let go, wherever that is.
    void dragAndLetGo(std::string_view tool, sky::Vec3 to, double within) {
        ASSERT_NO_FATAL_FAILURE(pressAndDrag(tool, to, within));
        r_.h.release();
        EXPECT_FALSE(live(tool)) << tool;
    }

private:
    // Waits for the tool to be live and at rest, then drags it along a straight path, stopping
    // early if its step takes it on the way.
    void pressAndDrag(std::string_view tool, sky::Vec3 to, double within) {
        ASSERT_TRUE(r_.runUntil([&] { return live(tool); }, within)) << tool << " never became live";
        settle(tool);
        const sky::Vec3 from = grabPoint(tool);
        r_.h.press(from);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps && live(tool); ++i) r_.h.move(from + (to - from) * (static_cast<float>(i) / kSteps));
    }

    bool live(std::string_view tool) { return r_.h.find(tool).findComponent<game::Drag>() != nullptr; }

    // A tool may still be flying to its tray place when it becomes live.
    void settle(std::string_view tool) {
        sky::Vec3 last = r_.at(tool);
        int still = 0;
        r_.runUntil([&] {
            const sky::Vec3 now = r_.at(tool);
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 20;
        }, 3);
    }

    // Where a finger lands on the tool rather than on something beside it (the tray overlaps
    // the back tyre's button).
    sky::Vec3 grabPoint(std::string_view tool) {
        const sky::Vec3 c = r_.at(tool);
        for (const sky::Vec3 d : {sky::Vec3{0, 0, 0}, {0.2f, -0.2f, 0}, {0.2f, 0.2f, 0}, {-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}}) {
            const sky::Vec3 p{c.x + d.x, c.y + d.y, 0};
            if (r_.h.world().hitTest(p) == r_.h.find(tool)) return p;
        }
        ADD_FAILURE() << "no free spot on " << tool;
        return c;
    }

    LateRepair& r_;
};

struct Aeroplane {
    int selectedChar;
    const char* lastTailFrame;
};
constexpr Aeroplane kAeroplanes[] = {{1, "char1brokenTail7"}, {2, "char2brokenTail7"}};

TEST(LaserToFinish, BothAeroplanesPlayThroughWithTheFingerAlone) {
    for (const Aeroplane& plane : kAeroplanes) {
        SCOPED_TRACE("i_selectedChar " + std::to_string(plane.selectedChar));
        LateRepair r(plane.selectedChar);
        Player p(r);
        r.controller().toolNumber = 9;
        r.send("backtyreAction");  // the pump's tray leaves with this

        constexpr sky::Vec3 kFanFrame{0.7f, 1.2f, 0}, kAeroplane{0, 0.3f, 0}, kWindowDialog{0, -0.5f, 0};
        ASSERT_NO_FATAL_FAILURE(p.tapWhenOffered("fanbtn", 18));
        ASSERT_NO_FATAL_FAILURE(p.dragInto("tool11", kFanFrame, 2));
        ASSERT_NO_FATAL_FAILURE(p.dragAndLetGo("fanUpperCover", {3, 3, 0}, 20));
        ASSERT_NO_FATAL_FAILURE(p.dragAndLetGo("fan", {-3, 3, 0}, 3));
        ASSERT_NO_FATAL_FAILURE(p.dragInto("cleanedFan", kFanFrame, 3));
        ASSERT_NO_FATAL_FAILURE(p.dragInto("cleanedUpperFram", kFanFrame, 1));
        ASSERT_NO_FATAL_FAILURE(p.dragInto("tool11", kFanFrame, 2));
        ASSERT_NO_FATAL_FAILURE(p.dragInto("tool12", kAeroplane, 15));
        EXPECT_FLOAT_EQ(r.at("fanRapairDialog").y, 6.52f);

        for (const char* window : {"crackWindow1", "crackWindow2", "crackWindow3"}) {
            SCOPED_TRACE(window);
            ASSERT_NO_FATAL_FAILURE(p.tapWhenOffered(window, 12));
            ASSERT_NO_FATAL_FAILURE(p.dragInto("tool15", kWindowDialog, 2, 7));
            ASSERT_NO_FATAL_FAILURE(p.dragInto("tool14", kWindowDialog, 2, 7));
            ASSERT_NO_FATAL_FAILURE(p.dragInto("tool13", kWindowDialog, 2, 7));
            ASSERT_TRUE(r.runUntilCalled("windowRepairTowelAction3", 3));
            EXPECT_EQ(r.frameOf(window), "windows");
        }
        r.h.seconds(1.5);

        test::expectAt(r.at("colorBtn"), kColourButton.x, kColourButton.y, "colour button");
        test::expectAt(r.at("seatBtn"), kTailButton.x, kTailButton.y, "tail button");
        EXPECT_FLOAT_EQ(r.at("nextBatn").x, game::finishing::kNextButtonX);
        EXPECT_EQ(r.frameOf("Aeroplanetail"), plane.lastTailFrame);
        for (const char* scratch : {"cracke1", "cracke2", "cracke3"}) EXPECT_EQ(r.h.find(scratch).sprite().alpha(), 0.0f);
        EXPECT_EQ(r.controller().toolNumber, 19);
        EXPECT_EQ(r.controller().HammerCount, 8);
        EXPECT_EQ(r.controller().WindowsCount, 3);
        EXPECT_FLOAT_EQ(r.at("windowRepairDialog").y, -7.025887f);
        EXPECT_EQ(r.h.faults(), std::vector<std::string>{});
    }
}

}  // namespace
