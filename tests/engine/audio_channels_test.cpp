// Music and sounds switched off on their own: a muted channel's sources behave as if heard
// (playing, ending), the trace marks their plays, and the device never starts a voice for them,
// also across the window losing and regaining focus and across a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "support/recording_backend.hpp"

namespace {

using Json = nlohmann::json;

// One run of the engine over a small content folder and a data folder that outlives it.
struct EngineRun {
    std::shared_ptr<test::AudioDevice> device = std::make_shared<test::AudioDevice>();
    std::unique_ptr<sky::Engine> engine;
    std::vector<Json> trace;

    EngineRun(const std::filesystem::path& content, const std::filesystem::path& data) {
        sky::EngineOptions options;
        options.contentDir = content;
        options.dataDir = data;
        engine = std::make_unique<sky::Engine>(options, test::recordingBackend(device), sky::ComponentRegistry{});
        engine->world().trace().setSink([this](std::string_view line) { trace.push_back(Json::parse(line)); });
        // Clips with files, so that the device is asked to play them.
        engine->world().clips().define("tune", {4.0, "tune.wav"});
        engine->world().clips().define("beep", {0.5, "beep.wav"});
        engine->preferences();
        engine->loadScene(0);
        // As the background-music component does when it wakes, before its scene starts it.
        find("music").audio().setChannel(sky::AudioChannel::music);
        engine->frame();
    }
    sky::Object find(std::string_view name) { return engine->world().find(name); }
    std::vector<Json> plays() const {
        std::vector<Json> out;
        for (const auto& e : trace)
            if (e["ev"] == "audio" && e["op"] == "play") out.push_back(e);
        return out;
    }
    bool sounding(const std::string& clip) const {
        for (const auto& [voice, file] : device->sounding)
            if (file == clip) return true;
        return false;
    }
};

class AudioChannels : public ::testing::Test {
protected:
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("skywrench-channels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::path content = root / "content";
    std::filesystem::path data = root / "data";

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(content / "scenes");
        std::ofstream(content / "scenes" / "index.json") << R"({"0": "s.json"})";
        // The music starts with the scene, as the title's does.
        std::ofstream(content / "scenes" / "s.json") << R"({"objects": [
            {"name": "music", "audio": {"clip": "tune", "loop": true, "playOnAwake": true}},
            {"name": "click", "audio": {"clip": "beep"}}]})";
        std::ofstream(content / "sounds.json");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Writes the preferences a parent left at the end of an earlier run.
    void leftBefore(bool music, bool sounds) {
        std::filesystem::create_directories(data);
        std::ofstream(data / "preferences.json") << Json{{"music", music}, {"sounds", sounds}}.dump();
    }
};

}  // namespace

TEST_F(AudioChannels, EachChannelOffAloneOrBothSilenceOnlyTheirOwnSources) {
    struct Row {
        bool music, sounds;
    } rows[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("music ") + (row.music ? "on" : "off") + ", sounds " + (row.sounds ? "on" : "off"));
        leftBefore(row.music, row.sounds);
        EngineRun run(content, data);
        run.find("click").audio().play();
        run.engine->frame();
        EXPECT_EQ(run.sounding("tune.wav"), row.music);
        EXPECT_EQ(run.sounding("beep.wav"), row.sounds);
        // The game sees its sources play either way.
        EXPECT_TRUE(run.find("music").audio().isPlaying());
        EXPECT_TRUE(run.find("click").audio().isPlaying());
        const auto plays = run.plays();
        ASSERT_EQ(plays.size(), 2u);
        EXPECT_EQ(plays[0]["object"], "music");
        EXPECT_EQ(plays[0].value("muted", false), !row.music);
        EXPECT_EQ(plays[1]["object"], "click");
        EXPECT_EQ(plays[1].value("muted", false), !row.sounds);
        EXPECT_EQ(run.device->started, int(row.music) + int(row.sounds));
    }
}

TEST_F(AudioChannels, SwitchingOffStopsTheVoiceAndOnAgainBringsBackOnlyWhatLoops) {
    // What is asked between frames reaches the device with the next frame's sounds.
    EngineRun run(content, data);
    run.find("click").audio().play();
    run.engine->frame();
    ASSERT_TRUE(run.sounding("tune.wav"));
    ASSERT_TRUE(run.sounding("beep.wav"));
    run.engine->setPreference("music", false);
    run.engine->setPreference("sounds", false);
    run.engine->frame();
    EXPECT_TRUE(run.device->sounding.empty());
    run.trace.clear();
    run.find("click").audio().play();
    run.engine->frame();
    EXPECT_FALSE(run.sounding("beep.wav"));
    ASSERT_EQ(run.plays().size(), 1u);
    EXPECT_EQ(run.plays()[0]["muted"], true);
    run.engine->setPreference("music", true);
    run.engine->setPreference("sounds", true);
    run.engine->frame();
    EXPECT_TRUE(run.sounding("tune.wav")) << "the music comes back";
    EXPECT_FALSE(run.sounding("beep.wav")) << "a short sound switched on halfway stays quiet";
    const auto file = Json::parse(std::ifstream(data / "preferences.json"));
    EXPECT_EQ(file, (Json{{"music", true}, {"sounds", true}}));
}

TEST_F(AudioChannels, AMutedChannelStaysSilentWhenTheWindowLosesAndRegainsFocus) {
    EngineRun run(content, data);
    run.engine->setPreference("music", false);
    const int startedBefore = run.device->started;
    run.device->pending.push_back({sky::InputEvent::Type::focusLost});
    run.engine->frame();
    EXPECT_TRUE(run.device->paused);
    run.device->pending.push_back({sky::InputEvent::Type::focusGained});
    run.engine->frame();
    EXPECT_FALSE(run.device->paused);
    EXPECT_FALSE(run.sounding("tune.wav"));
    // Switched while hidden, the switch holds when shown again.
    run.device->pending.push_back({sky::InputEvent::Type::focusLost});
    run.engine->frame();
    run.engine->setPreference("sounds", false);
    run.device->pending.push_back({sky::InputEvent::Type::focusGained});
    run.engine->frame();
    run.find("click").audio().play();
    run.engine->frame();
    EXPECT_FALSE(run.sounding("beep.wav"));
    EXPECT_EQ(run.device->started, startedBefore);
}

TEST_F(AudioChannels, ThePreferenceSurvivesARestart) {
    {
        EngineRun first(content, data);
        first.engine->setPreference("music", false);
    }
    EngineRun second(content, data);
    EXPECT_TRUE(second.engine->world().channelMuted(sky::AudioChannel::music));
    EXPECT_FALSE(second.engine->world().channelMuted(sky::AudioChannel::sounds));
    EXPECT_FALSE(second.sounding("tune.wav"));
    for (const auto& e : second.trace) EXPECT_NE(e["ev"], "log") << "a good file is read without a word: " << e.dump();
}
