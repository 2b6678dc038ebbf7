// Pointer routing: the topmost object under the finger gets press, one drag a frame, release.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

const char* kStack = R"([
  {"name": "low", "position": [0, 0, 0], "sprite": {"collection": "test", "frame": "box", "order": 1}, "components": [{"type": "Probe"}]},
  {"name": "high", "position": [0.2, 0, 0], "sprite": {"collection": "test", "frame": "box", "order": 5}, "components": [{"type": "Probe"}]},
  {"name": "deaf", "position": [0, 0, 0], "sprite": {"collection": "test", "frame": "box", "order": 9}},
  {"name": "hidden", "position": [0, 0, 0], "active": false, "sprite": {"collection": "test", "frame": "box", "order": 20}, "components": [{"type": "Probe"}]},
  {"name": "btn", "position": [3, 0, 0], "sprite": {"collection": "test", "frame": "box"}, "button": {"target": "receiver", "method": "ping"}},
  {"name": "receiver", "components": [{"type": "Probe"}]}
])";

}  // namespace

TEST(Input, PressDragAndReleaseGoToTheTopmostPointerObject) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, kStack);
    h.load(0);
    h.frame();
    Probe::journal().clear();
    h.press({0.1f, 0, 0});  // over low, high, deaf and the inactive one
    h.frames(3);            // three frames down: three drag events
    h.move({4, 4, 0});      // the pressed object keeps the finger wherever it goes
    h.release();
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"high: press", "high: drag", "high: drag", "high: drag",
                                                          "high: drag", "high: release"}));
}

TEST(Input, ATapOnAnEnabledButtonSendsItsMethodAndADisabledOneIgnoresIt) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, kStack);
    h.load(0);
    h.frame();
    Probe::journal().clear();
    h.tap("btn");
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"receiver: ping"}));
    h.find("btn").button().disable();
    h.tap("btn");
    EXPECT_EQ(Probe::journal().size(), 1u);
    ASSERT_EQ(h.events("button").size(), 1u);
    EXPECT_EQ(h.events("button")[0]["enabled"], false);
    // Released outside the button: no tap.
    h.find("btn").button().enable();
    h.press("btn");
    h.move({8, 3, 0});
    h.release();
    EXPECT_EQ(Probe::journal().size(), 1u);
}

TEST(Input, ScreenPointsMapThroughTheCameraAtDepthZero) {
    Harness h;
    h.scene(0, R"({"camera": {"center": [1, 0], "safeSize": [10, 5]}, "objects": []})");
    h.load(0);
    // 1920x1080 fits 10x5 world units at 192 px a unit (height limits), centred on (1, 0).
    const sky::Vec3 w = h.engine().screenToWorld({960 + 192, 540 - 96});
    EXPECT_FLOAT_EQ(w.x, 2);
    EXPECT_FLOAT_EQ(w.y, 0.5f);
    EXPECT_FLOAT_EQ(w.z, 0);
    const sky::Vec2 s = h.engine().worldToScreen({2, 0.5f, 0});
    EXPECT_FLOAT_EQ(s.x, 1152);
    EXPECT_FLOAT_EQ(s.y, 444);
}
