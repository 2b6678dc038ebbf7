// A frame's sounds leave it as its picture does: the handlers' requests, in their order, in one
// list handed to the sound output once at the end of the frame, shown or not; what a muted
// channel plays is traced but never reaches the output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.hpp"
#include "support/probe.hpp"
#include "support/recording_backend.hpp"

namespace {

using Op = sky::SoundCommand::Op;

struct Heard {
    Op op;
    std::string clip;  // empty for a stop
    bool loop;
    friend bool operator==(const Heard&, const Heard&) = default;
    friend void PrintTo(const Heard& h, std::ostream* out) {
        *out << (h.op == Op::play ? "play " + h.clip + (h.loop ? " (loop)" : "") : std::string("stop"));
    }
};

std::vector<Heard> heard(const sky::SoundList& list) {
    std::vector<Heard> out;
    for (const auto& s : list) out.push_back({s.op, s.clip.filename().string(), s.loop});
    return out;
}

// A scene of three sounds and a director whose start the test writes, on a recorded output.
struct Stage {
    test::ProbeReset reset;
    std::shared_ptr<test::AudioDevice> device = std::make_shared<test::AudioDevice>();
    test::Harness h{test::probeRegistry(), "Linux", {}, {.input = std::make_shared<test::PendingInput>(device),
                                                         .sound = std::make_shared<test::RecordingSound>(device)}};

    Stage() {
        h.world().clips().define("beep", {0.5, "beep.wav"});
        h.world().clips().define("tone", {2.0, "tone.wav"});
        h.scene(0, R"([
            {"name": "beep", "audio": {"clip": "beep"}},
            {"name": "tone", "audio": {"clip": "tone", "loop": true}},
            {"name": "hum", "audio": {"clip": "tone", "loop": true}},
            {"name": "director", "components": [{"type": "Probe", "pointer": false}]}])");
    }
    // What the director's start does, in its first frame.
    void onStart(std::function<void()> act) {
        test::Probe::hook() = [act](test::Probe&, const std::string& what) {
            if (what == "start") act();
        };
    }
};

TEST(FrameSounds, OneListPerFrameKeepsTheHandlersOrderThenTheEndOfTheFrame) {
    Stage stage;
    auto& device = stage.device;
    auto& h = stage.h;
    stage.onStart([&h] {
        h.find("beep").audio().play();
        h.find("tone").audio().play();
        h.find("hum").audio().play();
        h.find("beep").audio().stop();
        h.find("hum").destroy();  // its sound stops as it goes, at the end of the frame
        h.find("tone").audio().stop();
        h.find("tone").audio().play();
    });
    h.load(0);
    ASSERT_TRUE(device->lists.empty()) << "nothing reaches the output before a frame";
    h.engine().frame({}, false);  // a frame not shown still sends its sounds
    ASSERT_EQ(device->lists.size(), 1u);
    const std::vector<Heard> expected = {{Op::play, "beep.wav", false}, {Op::play, "tone.wav", true},
                                         {Op::play, "tone.wav", true},  {Op::stop, "", false},
                                         {Op::stop, "", false},         {Op::play, "tone.wav", true},
                                         {Op::stop, "", false}};
    EXPECT_EQ(heard(device->lists[0]), expected);
    // The voices, too, are those the handlers meant: beep's stop, tone's stop and play, hum's stop.
    const auto& list = device->lists[0];
    EXPECT_EQ(list[3].voice, list[0].voice);
    EXPECT_EQ(list[4].voice, list[1].voice);
    EXPECT_EQ(list[5].voice, list[1].voice);
    EXPECT_EQ(list[6].voice, list[2].voice);
    EXPECT_EQ(device->sounding, (std::map<int, std::string>{{list[1].voice, "tone.wav"}}));

    h.frames(3);
    ASSERT_EQ(device->lists.size(), 4u) << "once per frame, also when it has nothing to say";
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(device->lists[i].empty());
    // Paused by a lost focus, a frame runs no handlers but still hands over what was asked
    // between frames.
    device->pending.push_back({sky::InputEvent::Type::focusLost});
    h.find("beep").audio().play();
    h.engine().frame();
    ASSERT_EQ(device->lists.size(), 5u);
    EXPECT_EQ(heard(device->lists[4]), (std::vector<Heard>{{Op::play, "beep.wav", false}}));
}

TEST(FrameSounds, AMutedChannelsSoundsAreTracedButNeverSent) {
    struct Row {
        const char* name;
        bool soundsOn;
        std::vector<Heard> expected;
    } rows[] = {
        {"sounds on", true, {{Op::play, "beep.wav", false}, {Op::stop, "", false}, {Op::play, "beep.wav", false}}},
        // Stops still go, as they always did: stopping a silent voice does nothing.
        {"sounds off", false, {{Op::stop, "", false}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Stage stage;
        auto& device = stage.device;
        auto& h = stage.h;
        h.engine().setPreference("sounds", row.soundsOn);
        stage.onStart([&h] {
            h.find("beep").audio().play();
            h.find("beep").audio().stop();
            h.find("beep").audio().play();
        });
        h.clearTrace();
        h.load(0);
        h.frame();
        ASSERT_EQ(device->lists.size(), 1u);
        EXPECT_EQ(heard(device->lists[0]), row.expected);
        const auto audio = h.events("audio");
        ASSERT_EQ(audio.size(), 3u);
        EXPECT_EQ(audio[0].value("muted", false), !row.soundsOn);
        EXPECT_EQ(audio[2].value("muted", false), !row.soundsOn);
    }
}

}  // namespace
