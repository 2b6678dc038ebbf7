// Tools 1 to 8 and the pump played with the finger alone: press, a path over the marks or to
// the target, release; taps on the pump.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "early_repair.hpp"

namespace {

using test::early::RepairScene;

class Finger {
public:
    explicit Finger(RepairScene& s) : s_(s) {}

    // Moves the held tool through the points, one drag event each, until the step is done.
    void through(const std::vector<sky::Vec3>& path, const std::function<bool()>& done, int holdFrames = 0) {
        for (const auto& p : path) {
            if (done()) return;
            s_.h.move(p);
            for (int i = 0; i < holdFrames && !done(); ++i) s_.h.frame();
        }
    }

    bool waitUntilLive(std::string_view tool, double seconds) {
        return s_.runUntil([&] { return s_.hasDrag(tool); }, seconds);
    }

private:
    RepairScene& s_;
};

std::vector<sky::Vec3> grid(int columns, int rows, float x0, float dx, float y0, float dy) {
    std::vector<sky::Vec3> points;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) points.push_back({x0 + dx * static_cast<float>(c), y0 + dy * static_cast<float>(r), 0});
    return points;
}

// Over every mark of a row and off the aeroplane between passes, so that each pass touches each mark anew.
std::vector<sky::Vec3> passes(const std::vector<sky::Vec3>& marks, int count) {
    std::vector<sky::Vec3> path;
    for (int i = 0; i < count; ++i) {
        for (const auto& p : marks) path.push_back(p);
        path.push_back({-4.5f, 2.5f, 0});
    }
    return path;
}

TEST(EarlyPlaythrough, FingerAloneBringsTheRepairFromTheSprayToTheLaser) {
    RepairScene s;
    Finger finger(s);
    auto& number = s.controller().toolNumber;
    const auto reached = [&](int n) { return [&, n] { return number >= n; }; };
    const auto dirt = grid(9, 6, -2.4f, 0.6f, -0.6f, 0.3f);

    // 1: the spray over the 54 dirt marks.
    s.h.press("tool1");
    finger.through(dirt, reached(2));
    s.h.release();
    ASSERT_EQ(number, 2);

    // 2: the brush over the sprayed marks.
    ASSERT_TRUE(finger.waitUntilLive("tool2", 1.2));
    s.h.press("tool2");
    finger.through(dirt, reached(3));
    s.h.release();
    ASSERT_EQ(number, 3);

    // 3: the soap held over each bubble until it is opaque.
    ASSERT_TRUE(finger.waitUntilLive("tool3", 1.2));
    s.h.press("tool3");
    finger.through(grid(8, 2, -2.1f, 0.6f, 0.0f, 0.6f), reached(4), 21);
    s.h.release();
    ASSERT_EQ(number, 4);

    // 4: the shower held until the soap has gone.
    ASSERT_TRUE(finger.waitUntilLive("tool4", 1.2));
    s.h.press("tool4");
    finger.through({{0, 0.3f, 0}}, reached(5), 320);
    s.h.release();
    ASSERT_EQ(number, 5);

    // 5: the cloth over the 20 drops, which the tray change has armed.
    ASSERT_TRUE(finger.waitUntilLive("tool5", 3.1));
    s.h.press("tool5");
    finger.through(passes(grid(10, 2, -2.0f, 0.4f, -0.2f, 0.5f), 1), reached(6));
    s.h.release();
    ASSERT_EQ(number, 6);

    // 6: the duster: every dust mark needs three touches.
    ASSERT_TRUE(finger.waitUntilLive("tool6", 1.2));
    s.h.press("tool6");
    finger.through(passes(grid(10, 2, -2.0f, 0.4f, 0.1f, 0.5f), 3), reached(7));
    s.h.release();
    ASSERT_EQ(number, 7);

    // 7: the oil can onto the aeroplane; the rest runs by itself.
    ASSERT_TRUE(finger.waitUntilLive("tool7", 1.2));
    s.h.press("tool7");
    finger.through({{2, -1, 0}, {1, -0.3f, 0}, {0, 0.3f, 0}}, [&] { return !s.hasDrag("tool7"); });
    s.h.release();

    // 8: the screwdriver onto each of the five screws in turn.
    for (int screw = 1; screw <= 5; ++screw) {
        SCOPED_TRACE("screw " + std::to_string(screw));
        ASSERT_TRUE(finger.waitUntilLive("tool8", screw == 1 ? 16.0 : 4.7));
        const char* target = screw <= 3 ? "rect1" : "rect2";
        sky::Vec3 at = s.h.find(target).position();
        at.z = 0;
        s.h.press("tool8");
        finger.through({at}, [&] { return !s.hasDrag("tool8"); });
        s.h.release();
    }
    ASSERT_EQ(number, 8) << "still unscrewing the fifth";

    // 9: the pump onto the wheel, then three strokes.
    ASSERT_TRUE(finger.waitUntilLive("tool9", 4.7));
    EXPECT_EQ(number, 9);
    s.h.press("tool9");
    sky::Vec3 wheel = s.h.find("rect1").position();
    wheel.z = 0;
    finger.through({{1.5f, -1.8f, 0}, wheel}, [&] { return !s.hasDrag("tool9"); });
    s.h.release();
    for (int stroke = 1; stroke <= 3; ++stroke) {
        ASSERT_TRUE(s.runUntil([&] { return s.h.find("tool9").button().enabled(); }, 1.0)) << "stroke " << stroke;
        s.h.tap("tool9");
    }
    EXPECT_EQ(s.controller().airPumpCount, 3);

    ASSERT_TRUE(s.runUntil([&] { return !s.callFrames("backtyreAction").empty(); }, 4.0)) << "the laser starts";
    EXPECT_EQ(number, 9);
    EXPECT_EQ(game::GameManager::Instance(s.h.world().platform()).screwCount, 5);
    EXPECT_TRUE(s.h.faults().empty()) << s.h.faults().front();
}

}  // namespace
