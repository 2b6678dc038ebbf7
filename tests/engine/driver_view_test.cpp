// What a driver of the finger (the autoplay, the monkey) may see of the scene: the engine
// answers from its own data, so the drivers never walk it themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

// Builds one scene full of near misses and asks the engine's driver port what a finger could reach
// in it. The scene holds an object that takes no finger, one that is inactive, a button under an
// inactive parent, two live buttons with the same method, and a receiver with no sprite. The tests
// read the port, change the scene through the harness and read it again, so the answers have to
// follow the live scene.
const char* kScene = R"([
  {"name": "low", "position": [0, 0, 0], "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "Probe"}]},
  {"name": "deaf", "position": [0, 0, 0], "sprite": {"collection": "test", "frame": "box"}},
  {"name": "hidden", "active": false, "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "Probe"}]},
  {"name": "shelf", "active": false, "children": [
    {"name": "shelved", "sprite": {"collection": "test", "frame": "box"}, "button": {"target": "receiver", "method": "ping"}}]},
  {"name": "first", "position": [3, 0, 0], "sprite": {"collection": "test", "frame": "box"}, "button": {"target": "receiver", "method": "ping"}},
  {"name": "second", "position": [-3, 0, 0], "sprite": {"collection": "test", "frame": "box"}, "button": {"target": "receiver", "method": "ping"}},
  {"name": "receiver", "components": [{"type": "Probe"}]}
])";

std::vector<std::string> names(const std::vector<sky::Object>& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o.name());
    return out;
}

// The port is a reference into the engine that h owns, so h must be declared before it and outlive
// its use. The constructor loads the scene and runs one frame, so that each test starts from a
// settled scene.
struct Seen {
    ProbeReset reset;
    Harness h{probeRegistry()};
    sky::PointerPort& port = h.engine().driverFinger();
    Seen() {
        h.scene(0, kScene);
        h.load(0);
        h.frame();
    }
};

}  // namespace

TEST(DriverView, ObjectsAndTouchablesInSceneOrder) {
    Seen s;
    EXPECT_EQ(names(s.port.objects()),
              (std::vector<std::string>{"low", "deaf", "hidden", "shelf", "shelved", "first", "second", "receiver"}));
    // Neither what takes no finger, nor what is inactive itself or under an inactive parent.
    EXPECT_EQ(names(s.port.touchables()), (std::vector<std::string>{"low", "first", "second", "receiver"}));

    // The Probe was all that let low take a finger, so without it the object stays in the scene
    // but leaves the list. The shelved button takes its place at the front because the list
    // follows the scene, not the time of activation.
    ASSERT_TRUE(s.h.find("low").removeComponent<Probe>());
    s.h.find("first").destroy();
    s.h.find("shelf").setActive(true);
    s.h.frame();
    EXPECT_EQ(names(s.port.touchables()), (std::vector<std::string>{"shelved", "second", "receiver"}));
    EXPECT_EQ(s.port.sceneIndex(), 0);
}

TEST(DriverView, TheFirstLiveButtonOfAMethodAndWhetherItIsLit) {
    Seen s;
    EXPECT_EQ(s.port.buttonFor("ping").name(), "first") << "the inactive one before it is passed over";
    // A method no button has gives an object that does not exist, not an exception.
    EXPECT_FALSE(s.port.buttonFor("pong").exists());

    struct Case {
        const char* object;
        bool enabled;
    };
    s.h.find("second").button().disable();
    // Each false has its own cause: second is disabled, shelved sits under an inactive parent, and
    // low has no button.
    for (const Case& c : {Case{"first", true}, Case{"second", false}, Case{"shelved", false}, Case{"low", false}})
        EXPECT_EQ(s.port.buttonEnabled(s.h.find(c.object)), c.enabled) << c.object;
    EXPECT_FALSE(s.port.buttonEnabled(sky::Object{})) << "no object";

    // No frame runs before the questions below, so the port must see the change at once. It now
    // names second although that button was disabled above: buttonFor asks whether the object is
    // active, not whether its button is lit, so a driver has to ask buttonEnabled too.
    s.h.find("first").setActive(false);
    EXPECT_EQ(s.port.buttonFor("ping").name(), "second");
    EXPECT_FALSE(s.port.buttonEnabled(s.h.find("first")));
}
