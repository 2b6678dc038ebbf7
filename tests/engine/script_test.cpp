// The simulator's script: bad lines stop the run with script:LINE, good ones drive the finger.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/script.hpp"
#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

// Scripts are parsed from a string stream under the name "s", which heads each error together with
// the line number. One test gives a bad text per row and compares the whole message. The other
// drives a running harness by calling beforeFrame ahead of each frame, then reads from the Probe
// journal what reached the object. Parsing checks the form alone; an object's name is looked up
// when its command runs.
TEST(Script, BadLinesAreRefusedWithTheirLineNumber) {
    const std::pair<const char*, const char*> kBad[] = {
        {"jump 3", "s:1: unknown command \"jump\""},
        {"# fine\nwait", "s:2: wait takes one number of seconds"},
        {"wait soon", "s:1: expected seconds, not \"soon\""},
        {"wait -1", "s:1: expected seconds, not \"-1\""},
        {"press 1", ""},  // a name: fine when parsed
        {"press 1 2 3", "s:1: press takes an object name or X Y"},
        {"move 1", "s:1: move takes X Y [seconds]"},
        {"move a b", "s:1: expected X Y numbers"},
        {"key space down", "s:1: key takes: escape down|up"},
        {"release now", "s:1: release takes nothing"},
        {"dump", "s:1: dump takes an object name or gamestate"},
    };
    for (const auto& [text, message] : kBad) {
        std::istringstream in(text);
        // An empty message marks a text that must parse.
        if (*message == 0) {
            EXPECT_NO_THROW(sky::Script::parse(in, "s")) << text;
            continue;
        }
        try {
            sky::Script::parse(in, "s");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const sky::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(Script, DrivesPressGlideAndReleaseAndFailsOnAMissingObject) {
    ProbeReset reset;
    Harness h(probeRegistry());
    h.scene(0, R"([{"name": "tool", "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "Probe"}]}])");
    h.load(0);
    std::istringstream in("press tool\nmove 2 0 0.1\nrelease\nwait 0.05\npress ghost\n");
    auto script = sky::Script::parse(in, "s");
    // Lets the scene start, and the journal is then cleared, so that its first entry below is the
    // press.
    h.frame();
    Probe::journal().clear();
    EXPECT_THROW(
        {
            for (int i = 0; i < 30; ++i) {
                // Thirty frames are half a second, more than the script's glide and wait need, so
                // press ghost is reached and its error ends the loop.
                script.beforeFrame(h.engine());
                h.frame();
            }
        },
        sky::ScriptError);
    // the press frame, six frames of glide (0.1 s) with a drag each, the release frame
    const auto& j = Probe::journal();
    // Stops the test before front and back are called on an empty journal.
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j.front(), "tool: press");
    EXPECT_EQ(std::count(j.begin(), j.end(), "tool: drag"), 6);
    EXPECT_EQ(j.back(), "tool: release");
    // The release leaves the finger where the glide ended.
    EXPECT_FLOAT_EQ(h.world().fingerWorld().x, 2);
}
