// Audio sources: a sound ends with its object, unless it was played to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/parts.hpp"
#include "support/harness.hpp"

using namespace test;

namespace {

// Starts a sound on an object, takes the object away by a scene change or a destroy, and checks
// whether the sound stops or carries on without it. One parameterised test does the work: each Row
// picks the source, the calls made on it and the way the object goes, and says what to expect. Two
// answers are compared, the audio entries of the trace and the world's list of sounds playing on.
const char* kSounds = R"([
  {"name": "beep", "audio": {"clip": "beep"}},
  {"name": "hum", "audio": {"clip": "beep", "loop": true}}
])";

// The last two begin with a play to the end and then make a second call on the same source, so the
// final call has to decide what happens.
enum class How { play, playToEnd, playToEndThenPlay, playToEndThenStop };
enum class Gone { sceneLeft, destroyed };

struct Row {
    const char* name;
    const char* object;
    How how;
    Gone gone;
    bool playsOn;
};

class SoundAfterItsObject : public ::testing::TestWithParam<Row> {};

TEST_P(SoundAfterItsObject, PlaysOnOnlyWhenPlayedToItsEnd) {
    const Row& row = GetParam();
    Harness h;
    h.scene(0, kSounds);
    h.scene(1, "[]");
    h.load(0);
    h.frame();
    // The source is fetched while its object still exists, and the calls below all go to this one
    // handle.
    sky::AudioSource sound = h.find(row.object).audio();
    if (row.how == How::play) sound.play();
    else sound.playToEnd();
    if (row.how == How::playToEndThenPlay) sound.play();
    if (row.how == How::playToEndThenStop) sound.stop();
    // Drops the entries of the calls above, so that ops below holds only what the removal itself
    // caused.
    h.clearTrace();

    // The scene change is only a request here. The frame below carries it out, and the assertion
    // after it makes sure the object is really gone before the sound is judged.
    if (row.gone == Gone::sceneLeft) h.world().requestLoad(1);
    else h.find(row.object).destroy();
    h.frame();
    ASSERT_FALSE(h.find(row.object).exists());

    std::vector<std::string> ops;
    for (const auto& e : h.events("audio")) ops.push_back(e["op"]);
    const std::vector<std::string> none;
    if (row.playsOn) {
        EXPECT_EQ(ops, std::vector<std::string>{"playOn"}) << "never stopped";
        EXPECT_EQ(h.world().soundsPlayingOn(), std::vector<std::string>{row.object});
        h.frames(28);  // the 30th frame after the play: still within the clip's 0.5 s
        EXPECT_EQ(h.world().soundsPlayingOn(), std::vector<std::string>{row.object});
        h.frame();
        EXPECT_EQ(h.world().soundsPlayingOn(), none) << "over with its clip";
    } else {
        // A source still playing when its object goes leaves one stop entry. One stopped
        // beforehand leaves none, because its own stop was cleared from the trace with the setup.
        const bool wasPlaying = row.how != How::playToEndThenStop;
        EXPECT_EQ(ops, wasPlaying ? std::vector<std::string>{"stop"} : none);
        EXPECT_EQ(h.world().soundsPlayingOn(), none);
    }
}

// The name of each row becomes the end of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Audio, SoundAfterItsObject,
    ::testing::Values(Row{"PlayedEndsWithItsScene", "beep", How::play, Gone::sceneLeft, false},
                      Row{"PlayedEndsWithItsObject", "beep", How::play, Gone::destroyed, false},
                      Row{"PlayedToItsEndOutlivesItsScene", "beep", How::playToEnd, Gone::sceneLeft, true},
                      Row{"PlayedToItsEndOutlivesItsObject", "beep", How::playToEnd, Gone::destroyed, true},
                      Row{"ALoopEndsWithItsScene", "hum", How::playToEnd, Gone::sceneLeft, false},
                      Row{"ALaterPlainPlayEndsWithItsScene", "beep", How::playToEndThenPlay, Gone::sceneLeft, false},
                      Row{"StoppedBeforeTheSceneEnds", "beep", How::playToEndThenStop, Gone::sceneLeft, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
