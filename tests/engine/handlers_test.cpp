// Messages by name and the containment of authoring faults.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

// One send runs the method on both probes in component order, passing over the collider between
// them, yet the trace shows a single call: it records the message, not its receivers.
TEST(Messages, ReachEveryComponentThatHasTheMethodAndShowAsCalls) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "a", "components": [{"type": "Probe", "tag": "1"}, {"type": "BoxCollider"}, {"type": "Probe", "tag": "2"}]}])");
    h.load(0);
    // Drops whatever loading noted, so that the whole journal can be compared below.
    Probe::journal().clear();
    h.find("a").send("ping");
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"a/1: ping", "a/2: ping"}));
    ASSERT_EQ(h.events("call").size(), 1u);
    EXPECT_EQ(h.events("call")[0]["method"], "ping");
    h.find("a").send("withObject", h.find("a"));
    EXPECT_EQ(Probe::journal().back(), "a/2: withObject a");
}

TEST(Messages, ANameThatNoComponentHasIsLoggedNotFatal) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "a", "components": [{"type": "Probe"}]}])");
    h.load(0);
    h.find("a").send("noSuchMethod");
    const auto logs = h.logs();
    ASSERT_FALSE(logs.empty());
    // Only the method's name is looked for, which leaves the wording of the log free.
    EXPECT_NE(logs.back().find("noSuchMethod"), std::string::npos);
    EXPECT_TRUE(h.faults().empty());
}

TEST(Faults, AMissingObjectEndsTheHandlerKeepsWhatItDidAndTheSceneRunsOn) {
    // The journal and the hook belong to the Probe class, not to one probe, so what one test
    // leaves there would reach the next. Declared before the harness, this object is also
    // destroyed after it.
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "a", "components": [{"type": "Probe", "tag": "x"}, {"type": "Probe", "tag": "y"}]}])");
    h.load(0);
    // Both probes call this one hook; the tag lets only x run into the fault, so y shows whether
    // the message goes on to the next component.
    Probe::hook() = [](Probe& p, const std::string& what) {
        if (what != "ping" || p.tag != "x") return;
        p.gameObject().setLocalPosition({5, 0, 0});  // done before the fault: stays done
        p.object("nowhere").setLocalPosition({9, 9, 9});
        p.note("never reached");
    };
    h.find("a").send("ping");
    // The move made before the fault is not rolled back.
    EXPECT_EQ(h.find("a").localPosition().x, 5);
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_EQ(h.faults()[0], "authoring fault in Probe.ping: no object named \"nowhere\"");
    const auto& j = Probe::journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a/x: never reached"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a/y: ping"), 1) << "the other component's method still runs";
    h.frames(3);  // the scene keeps running
    EXPECT_TRUE(h.find("a").exists());
}

TEST(Faults, AMissingComponentOrFrameIsAFaultNamingWhatIsMissing) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "a", "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "Probe"}]},
                   {"name": "plain"}])");
    h.load(0);
    // The faulty object and the probe differ in the first case: the report names the probe's
    // handler but the object "plain" that lacks the part.
    Probe::hook() = [](Probe& p, const std::string& what) {
        if (what == "ping") p.sound("plain").play();
        if (what == "pong") p.sprite("a").setFrame("nope");
    };
    h.find("a").send("ping");
    h.find("a").send("pong");
    ASSERT_EQ(h.faults().size(), 2u);
    EXPECT_EQ(h.faults()[0], "authoring fault in Probe.ping: object \"plain\" has no audio source");
    EXPECT_EQ(h.faults()[1], "authoring fault in Probe.pong: sprite collection \"test\" of \"a\" has no frame \"nope\"");
    // The refused frame name leaves the old frame in place.
    EXPECT_EQ(h.find("a").sprite().frame(), "box");
}
