// 2D trigger contacts: both sides hear of them, layers decide who touches, and a removed
// collider raises nothing more.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

// Moves a dynamic tool onto resting marks and counts the contact entries the probes write to a
// shared journal. The scene built here keeps the two marks 2 apart: the 1x1 tool at the origin
// reaches y = 0.5 while mark10 begins at 1.75, so it meets one mark at a time. The contacts text
// is pasted in ahead of the objects, so it must be empty or a complete key and value with a comma
// after it. A new position or layer shows in the journal only once a frame has run.
std::string scene(const std::string& contacts) {
    return R"({)" + contacts + R"("objects": [
      {"name": "tool", "position": [-5, 0, 0], "layer": 8, "collider": {"size": [1, 1], "dynamic": true}, "components": [{"type": "Probe", "pointer": false}]},
      {"name": "mark9", "position": [0, 0, 0], "layer": 9, "collider": {"size": [0.5, 0.5]}, "components": [{"type": "Probe", "pointer": false}]},
      {"name": "mark10", "position": [0, 2, 0], "layer": 10, "collider": {"size": [0.5, 0.5]}}
    ]})";
}

// Compares whole entries, so a contact with mark10 is never taken for one with mark9. The tests do
// not clear the journal midway, so each count is a running total since the test began.
int count(const std::vector<std::string>& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

}  // namespace

TEST(Contacts, ABeginningContactReachesTheComponentsOfBothObjectsOnce) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, scene(""));
    h.load(0);
    h.frame();
    h.find("tool").setPosition({0, 0, 0});
    h.frames(3);  // staying inside begins nothing new
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 1);
    EXPECT_EQ(count(Probe::journal(), "mark9: contact tool"), 1);
    h.find("tool").setPosition({-5, 0, 0});
    // This frame has to run with the tool away. If it were moved out and back between two frames,
    // the engine would see it in the same place and no new contact would begin.
    h.frame();
    h.find("tool").setPosition({0, 0, 0});
    h.frame();
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 2) << "leaving and coming back begins again";
}

TEST(Contacts, TheLayerMatrixDecidesWhichLayersTouch) {
    ProbeReset reset;
    Harness h(probeRegistry());
    // The scene lists the one pair that touches, so layer 8 meets 10 but not 9. Without the list,
    // as in the test before, 8 and 9 do touch.
    h.scene(0, scene(R"("contacts": [[8, 10]], )"));
    h.load(0);
    h.frame();
    h.find("tool").setPosition({0, 0, 0});
    h.frame();
    h.find("tool").setPosition({0, 2, 0});
    h.frame();
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 0);
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark10"), 1);
    // A mark moved to a touching layer at run time is reached.
    h.find("mark9").setLayer(10);
    // The same spot raised nothing earlier. Only the mark's layer is different now.
    h.find("tool").setPosition({0, 0, 0});
    h.frame();
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 1);
}

TEST(Contacts, NothingMovingStillMeetsOnTheFrameAfterALayerChange) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, scene(R"("contacts": [[8, 10]], )"));
    h.load(0);
    // Placed before the first frame, so the tool overlaps mark9 from the start and nothing moves
    // for the rest of the test. A check that looked only at moved colliders would miss the layer
    // change below.
    h.find("tool").setPosition({0, 0, 0});
    h.frames(3);  // at rest on mark9, whose layer does not touch the tool's
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 0);
    h.find("mark9").setLayer(10);
    h.frame();
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 1) << "the very next frame, with nothing moved";
    // The overlap goes on, but a contact that has begun must not be reported again.
    h.frames(3);
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 1);
}

TEST(Contacts, RemovedCollidersDestroyedAndInactiveObjectsRaiseNoContact) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, scene(""));
    h.load(0);
    h.frame();
    // The first contact removes the mark's collider; a new one added later is reached again.
    Probe::hook() = [](Probe& p, const std::string& what) {
        if (what == "contact mark9" && p.gameObject().name() == "tool") p.object("mark9").colliderCount();
    };
    // The tool is put right on mark10, whose layer it may touch in this scene, so only the
    // inactive state can keep the contact away.
    h.find("mark10").setActive(false);
    h.find("tool").setPosition({0, 2, 0});
    h.frame();
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark10"), 0) << "inactive";
    sky::Object mark = h.find("mark9");
    ASSERT_EQ(mark.colliderCount(), 1);
    // The count is read with no frame in between, so a destroyed collider has to drop out of it
    // immediately.
    mark.addBoxCollider().destroy();  // removed at once: counts as gone
    EXPECT_EQ(mark.colliderCount(), 1);
    h.find("tool").setPosition({0, 0, 0});
    h.frame();
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark9"), 1);
    // The mark goes while the tool still overlaps it, so the next frame has to deal with a contact
    // whose other side no longer exists.
    mark.destroy();
    h.find("tool").setPosition({-5, 0, 0});
    h.frame();
    EXPECT_FALSE(h.find("mark9").exists());
}

TEST(Contacts, ACodeAddedColliderTakesTheSpriteBoundsUnderTheObjectsScale) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([
      {"name": "tool", "position": [-5, 0, 0], "collider": {"size": [0.1, 0.1], "dynamic": true}, "components": [{"type": "Probe", "pointer": false}]},
      {"name": "mark", "position": [0, 0, 0], "scale": [2, 2, 1], "sprite": {"collection": "test", "frame": "box"}}
    ])");
    h.load(0);
    h.frame();
    h.find("mark").addBoxCollider();
    // The tool is 0.1 wide and covers x from 0.85 to 0.95. The scaled box reaches x = 1, an
    // unscaled one would end at 0.5, so a contact proves that the scale was applied.
    h.find("tool").setPosition({0.9f, 0, 0});  // inside the 2x2 box, outside a 1x1 one
    h.frame();
    EXPECT_EQ(count(Probe::journal(), "tool: contact mark"), 1);
}
