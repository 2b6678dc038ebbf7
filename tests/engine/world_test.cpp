// Scene graph rules: lookups, handles, deferred destruction and loads, component life cycle.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;
using sky::Vec3;

namespace {

// These tests run small JSON scenes through a Harness and check what the engine lets a caller see
// before and after a frame boundary. A test registers a scene, loads it, runs frames, and then
// reads object handles or the journal in which Probe components record their events. Journal and
// hook are static, shared by the probes of a test, so each test starts with a ProbeReset.
const char* kTwoScenes = R"([
  {"name": "root", "position": [1, 2, 0], "children": [
     {"name": "child", "position": [1, 0, 0], "components": [{"type": "Probe", "tag": "a"}]},
     {"name": "twin", "components": [{"type": "Probe", "tag": "first"}]}]},
  {"name": "twin", "components": [{"type": "Probe", "tag": "second"}]}
])";

}  // namespace

TEST(World, FindsTheFirstObjectOfANameInSceneOrderAndTransformsThroughParents) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, kTwoScenes);
    h.load(0);
    // The first twin is a child of root and the second stands after root at the top level, so a
    // child is found before its parent's later siblings.
    EXPECT_EQ(h.find("twin").getComponent<Probe>().tag, "first");
    EXPECT_FALSE(h.find("Twin").exists()) << "names are case-sensitive";
    EXPECT_EQ(h.find("child").position(), (Vec3{2, 2, 0}));
    h.find("root").setLocalScale({2, 2, 1});
    // The parent's scale applies to the child's offset: x is 1 + 2 * 1 = 3.
    EXPECT_EQ(h.find("child").position(), (Vec3{3, 2, 0}));
    // Setting a world position is undone through the parent: x becomes (5 - 1) / 2 = 2 locally.
    h.find("child").setPosition({5, 2, 0});
    EXPECT_EQ(h.find("child").localPosition(), (Vec3{2, 0, 0}));
}

TEST(World, DestructionTakesEffectAtTheEndOfTheFrameAndStaleHandlesFindNothing) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, kTwoScenes);
    h.load(0);
    h.frame();
    sky::Object child = h.find("child");
    // The hook is static but captures the locals h and child by reference, so it must not be
    // called once this test has returned.
    Probe::hook() = [&](Probe& p, const std::string& what) {
        if (what == "ping") {
            p.gameObject().destroy();
            // Still there until the frame ends, but it takes no more events.
            p.journal().push_back(std::string("found after destroy: ") + (h.find("child").id() == child.id() ? "yes" : "no"));
        }
    };
    child.send("ping");
    // The handle reports the object gone at once, although a lookup by name inside the hook still
    // found it.
    EXPECT_FALSE(child.exists());
    child.send("pong");  // a destroyed object receives nothing
    h.frame();
    EXPECT_FALSE(h.find("child").id().generation) << "gone after the frame";
    EXPECT_THROW(child.position(), sky::AuthoringFault);
    const auto& j = Probe::journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "found after destroy: yes"), j.end());
    EXPECT_EQ(std::count(j.begin(), j.end(), "child/a: pong"), 0);
}

TEST(World, ComponentsAwakeWhenAddedAndStartBeforeTheNextInputInOrder) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "a", "components": [{"type": "Probe", "tag": "1"}, {"type": "Probe", "tag": "2"}]}])");
    h.load(0);
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"a/1: awake", "a/2: awake"}));
    h.frame();
    EXPECT_EQ(Probe::journal().back(), "a/2: start");
    Probe::journal().clear();
    auto& added = h.find("a").addComponent<Probe>();
    added.tag = "3";
    // Awake runs inside addComponent, before the caller can set the tag, so the entry has no "/3".
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"a: awake"}));
    h.frame();
    EXPECT_EQ(Probe::journal().back(), "a/3: start");
}

TEST(World, ARemovedComponentIsNotFoundAndGetsNoMoreEvents) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "a", "components": [{"type": "Probe"}]}])");
    h.load(0);
    h.frame();
    sky::Object a = h.find("a");
    EXPECT_TRUE(a.removeComponent<Probe>());
    EXPECT_EQ(a.findComponent<Probe>(), nullptr);
    EXPECT_THROW(a.getComponent<Probe>(), sky::AuthoringFault);
    Probe::journal().clear();
    a.send("ping");
    h.frame();
    EXPECT_TRUE(Probe::journal().empty());
    EXPECT_FALSE(a.removeComponent<Probe>());
}

TEST(World, ASceneLoadWaitsForTheEndOfTheFrameAndKeepsMarkedObjects) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "keeper", "components": [{"type": "Probe", "tag": "k"}]},
                   {"name": "old", "components": [{"type": "Probe", "tag": "o"}]}])");
    h.scene(1, R"([{"name": "new", "components": [{"type": "Probe", "tag": "n"}]}])");
    h.load(0);
    h.frame();
    h.find("keeper").keepAcrossSceneLoads();
    Probe::hook() = [](Probe& p, const std::string& what) {
        if (what == "ping") {
            p.loadScene(1);
            p.note("after load call");
        }
    };
    h.find("old").send("ping");
    // The load was only requested: the old scene is current and the rest of the handler still ran.
    EXPECT_EQ(h.world().sceneIndex(), 0);
    EXPECT_EQ(Probe::journal().back(), "old/o: after load call");
    h.frame();
    EXPECT_EQ(h.world().sceneIndex(), 1);
    EXPECT_FALSE(h.find("old").exists());
    EXPECT_TRUE(h.find("keeper").exists());
    EXPECT_TRUE(h.find("new").exists());
    // One event comes from the first load and one from the probe's request.
    ASSERT_EQ(h.events("scene").size(), 2u);
    EXPECT_EQ(h.events("scene")[1]["index"], 1);
}
