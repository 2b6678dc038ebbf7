// A bad scene file is refused with a message naming the file, the object and the field.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

// Scene files written inline as JSON are loaded through a harness whose registry knows the Probe
// component, and the result is checked from both sides. The refusal test walks a table of texts,
// each with the message it must cause, and builds a new harness per row so that one failed load
// cannot colour the next. The acceptance test authors an object with many parts and reads the
// values back through its handle. Where a scene is given, it is stored under an index before load
// is called with that index.
struct BadScene {
    // Two top-level shapes occur: a bare list of objects, and an object with "objects" beside keys
    // such as "camera" and "contacts".
    const char* json;
    const char* message;  // what follows "<file>: "
};

// An object without a name is called by its place, as objects[0], and a fault in a child names the
// child: the scale row says "b", not its parent "a". Layer 32 is the first value past the range 0
// to 31. The last row breaks off inside the list, so it fails before any object can be named.
const BadScene kBad[] = {
    {R"([{"name": "playBtn", "position": [1, 2]}])", R"(object "playBtn": position: expected 3 numbers)"},
    {R"([{"name": "a", "position": "up"}])", R"(object "a": position: expected 3 numbers)"},
    {R"([{"position": [0, 0, 0]}])", R"(object "objects[0]": name: missing)"},
    {R"([{"name": "a", "layer": 32}])", R"(object "a": layer: expected a number from 0 to 31)"},
    {R"([{"name": "a", "colour": [1, 1, 1]}])", R"(object "a": colour: unknown key)"},
    {R"([{"name": "a", "sprite": {"collection": "nope", "frame": "box"}}])", R"(object "a": sprite.collection: no sprite collection "nope")"},
    {R"([{"name": "a", "sprite": {"collection": "test", "frame": "nope"}}])", R"(object "a": sprite.frame: collection "test" has no frame "nope")"},
    {R"([{"name": "a", "audio": {"clip": "nope"}}])", R"(object "a": audio.clip: no sound clip "nope")"},
    {R"([{"name": "a", "button": {"target": "ghost", "method": "ping"}}])", R"(object "a": button.target: no object named "ghost" in this scene)"},
    {R"([{"name": "a", "components": [{"type": "Nope"}]}])", R"(object "a": components[0].type: unknown component type "Nope")"},
    {R"([{"name": "a", "components": [{"type": "Probe", "colour": 1}]}])", R"(object "a": Probe.colour: unknown setting)"},
    {R"([{"name": "a", "components": [{"type": "Probe", "tag": 3}]}])", R"(object "a": Probe.tag: expected a text)"},
    {R"([{"name": "a", "children": [{"name": "b", "scale": [1, "x", 1]}]}])", R"(object "b": scale: expected 3 numbers)"},
    {R"({"objects": [], "contacts": [[1, 40]]})", R"(contacts[0]: expected a number from 0 to 31)"},
    {R"({"objects": [], "camera": {"safeSize": [0, 1]}})", R"(camera.safeSize: must be positive)"},
    {R"({"objects": 3})", R"(objects: expected a list of objects)"},
    {R"([{"name": "a",)", "not valid JSON"},
};

}  // namespace

TEST(SceneFiles, RefuseBadFilesNamingTheFileTheObjectAndTheField) {
    for (const auto& bad : kBad) {
        Harness h(probeRegistry());
        h.scene(0, bad.json);
        try {
            h.load(0);
            // Reached when load returns without throwing. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted: " << bad.json;
        } catch (const sky::SceneError& e) {
            const std::string text = e.what();
            const std::string file = (h.content() / "scenes" / "scene0.json").string() + ": ";
            // With a start of 0, rfind can match at the very beginning alone, so 0 means that the
            // message opens with the file's path.
            EXPECT_EQ(text.rfind(file, 0), 0u) << text;
            EXPECT_NE(text.find(bad.message), std::string::npos) << "got: " << text << "\nwanted: " << bad.message;
        }
    }
}

// The object "a" is authored inactive, yet find still returns it and its parts can be read.
TEST(SceneFiles, AGoodFileBuildsEveryPartAndSetting) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"({"camera": {"center": [0, 1], "safeSize": [8, 4.5], "background": [0.1, 0.2, 0.3]}, "objects": [
      {"name": "a", "position": [1, 2, 3], "rotation": [0, 0, 45], "scale": [2, 2, 1], "layer": 7, "active": false,
       "sprite": {"collection": "test", "frame": "wide", "color": [1, 1, 1, 0.5], "order": 4, "flipX": true},
       "collider": {"size": [1, 1]}, "box3d": true, "audio": {"clip": "beep", "loop": true},
       "particles": {"order": 24, "rate": 5}, "button": {"target": "a", "method": "ping", "enabled": false},
       "components": [{"type": "Probe", "tag": "hello", "pointer": false}],
       "children": [{"name": "b", "position": [1, 0, 0]}]},
      {"name": "sparkles", "particles": {"playing": true}}, {"name": "music", "audio": {"clip": "tone", "loop": true, "playOnAwake": true}}]})");
    h.load(0);
    sky::Object a = h.find("a");
    EXPECT_EQ(a.localPosition(), (sky::Vec3{1, 2, 3}));
    EXPECT_EQ(a.localRotation().z, 45);
    EXPECT_EQ(a.layer(), 7);
    EXPECT_FALSE(a.active());
    EXPECT_EQ(a.sprite().sortingOrder(), 4);
    EXPECT_TRUE(a.sprite().flipX());
    EXPECT_FLOAT_EQ(a.sprite().alpha(), 0.5f);
    // The flat collider and the 3D box are counted apart: both are authored, the count stays 1,
    // and the box is found as a component.
    EXPECT_EQ(a.colliderCount(), 1);
    EXPECT_NE(a.findComponent<sky::BoxCollider>(), nullptr);
    EXPECT_EQ(a.particles().sortingOrder(), 24);
    EXPECT_FALSE(a.button().enabled());
    EXPECT_EQ(a.getComponent<Probe>().tag, "hello");
    EXPECT_EQ(h.find("b").parent(), a);
    EXPECT_EQ(h.world().view().safeSize.x, 8);
    // What is authored to play starts with the scene.
    EXPECT_FALSE(h.find("sparkles").particles().isPlaying());
    // Playback needs one frame to begin: sparkles is stopped before it and playing after it.
    h.frame();
    EXPECT_TRUE(h.find("sparkles").particles().isPlaying());
    EXPECT_TRUE(h.find("music").audio().isPlaying());
    EXPECT_FALSE(a.audio().isPlaying()) << "not authored to play";
}

// This harness was given no scene at all, so index 4 has no file behind it.
TEST(SceneFiles, AMissingSceneIndexIsRefused) {
    Harness h;
    EXPECT_THROW(h.load(4), sky::SceneError);
}
