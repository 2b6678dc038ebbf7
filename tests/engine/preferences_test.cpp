// The player's switches in the data folder: defaults, a broken or missing file, unknown keys,
// writes that go wrong, and the engine's switches taking their defaults from the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/preferences.hpp"
#include "support/harness.hpp"

namespace {

using Json = nlohmann::json;

struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("skywrench-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    std::filesystem::path file() const { return dir / "preferences.json"; }
};

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

struct Loaded {
    std::shared_ptr<std::vector<std::string>> reports = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<sky::Preferences> prefs;
};

// The music and sounds switches, both on by default, read from the folder's file.
Loaded load(const Folder& f) {
    Loaded l;
    l.prefs = std::make_unique<sky::Preferences>(f.file(), std::map<std::string, bool, std::less<>>{{"music", true}, {"sounds", true}},
                                                 [reports = l.reports](std::string_view line) { reports->emplace_back(line); });
    l.prefs->load();
    return l;
}

}  // namespace

TEST(Preferences, MissingOrBrokenFileGivesDefaultsOneLineAndAFreshFile) {
    struct Row {
        const char* name;
        std::optional<std::string> file;  // none: no file
        bool music, sounds;
        std::string reportHas;
        bool keptAside;
    } rows[] = {
        {"missing", std::nullopt, true, true, "not found", false},
        {"not JSON", "{\"music\": fal", true, true, "not a JSON object", true},
        {"a list", "[false, false]", true, true, "not a JSON object", true},
        {"empty", "", true, true, "not a JSON object", true},
        {"a value not on/off", R"({"music": "off", "sounds": false})", true, false, "music not true/false", false},
        {"a switch missing", R"({"sounds": false})", true, false, "music missing", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Folder f;
        if (row.file) write(f.file(), *row.file);
        auto l = load(f);
        EXPECT_EQ(l.prefs->get("music"), row.music);
        EXPECT_EQ(l.prefs->get("sounds"), row.sounds);
        ASSERT_EQ(l.reports->size(), 1u);
        EXPECT_NE((*l.reports)[0].find(f.file().string()), std::string::npos) << (*l.reports)[0];
        EXPECT_NE((*l.reports)[0].find(row.reportHas), std::string::npos) << (*l.reports)[0];
        const Json rewritten = Json::parse(read(f.file()));
        EXPECT_EQ(rewritten, (Json{{"music", row.music}, {"sounds", row.sounds}}));
        // Nothing is lost: an unreadable file is kept beside the new one, byte for byte.
        const auto aside = f.dir / "preferences.json.broken";
        EXPECT_EQ(std::filesystem::exists(aside), row.keptAside);
        if (row.keptAside) { EXPECT_EQ(read(aside), *row.file); }
        EXPECT_FALSE(std::filesystem::exists(f.dir / "preferences.json.new"));
    }
}

TEST(Preferences, AGoodFileIsReadQuietlyAndUnknownKeysSurviveARewrite) {
    Folder f;
    write(f.file(), R"({"music": false, "sounds": true, "assist": true, "later": {"kept": [1, 2]}})");
    auto l = load(f);
    EXPECT_TRUE(l.reports->empty());
    EXPECT_FALSE(l.prefs->get("music"));
    EXPECT_TRUE(l.prefs->get("sounds"));
    EXPECT_TRUE(l.prefs->get("assist"));
    l.prefs->set("sounds", false);
    const Json now = Json::parse(read(f.file()));
    EXPECT_EQ(now, (Json{{"music", false}, {"sounds", false}, {"assist", true}, {"later", {{"kept", {1, 2}}}}}));
    // A second reader sees what the first wrote.
    auto again = load(f);
    EXPECT_FALSE(again.prefs->get("sounds"));
    EXPECT_TRUE(again.reports->empty());
}

TEST(Preferences, AFailedWriteIsReportedAndTheSwitchStillHoldsForThisRun) {
    Folder f;
    write(f.file(), R"({"music": true})");
    std::vector<std::string> reports;
    sky::Preferences prefs(f.file(), {{"music", true}}, [&](std::string_view line) { reports.emplace_back(line); });
    prefs.load();
    ASSERT_TRUE(reports.empty());
    // The new file's place is taken by a folder (as root, a read-only folder would not stop us).
    std::filesystem::create_directories(f.dir / "preferences.json.new" / "in-the-way");
    prefs.set("music", false);
    EXPECT_FALSE(prefs.get("music"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("cannot be written"), std::string::npos) << reports[0];
    EXPECT_EQ(Json::parse(read(f.file())), (Json{{"music", true}})) << "the last good file stays";
}

TEST(Preferences, TheEngineTakesEachSwitchsDefaultFromTheSettingOfItsName) {
    struct Row {
        const char* music;
        const char* sounds;
        bool musicOn, soundsOn;
    } rows[] = {{nullptr, nullptr, true, true}, {"off", "on", false, true}, {"on", "off", true, false},
                {"false", "OFF", false, false}, {"loud", nullptr, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.music ? row.music : "-") + "/" + (row.sounds ? row.sounds : "-"));
        test::Harness h;
        if (row.music) h.engine().settings().set("music", row.music);
        if (row.sounds) h.engine().settings().set("sounds", row.sounds);
        auto& prefs = h.engine().preferences();
        EXPECT_EQ(prefs.get("music"), row.musicOn);
        EXPECT_EQ(prefs.get("sounds"), row.soundsOn);
        EXPECT_EQ(h.world().channelMuted(sky::AudioChannel::music), !row.musicOn);
        EXPECT_EQ(h.world().channelMuted(sky::AudioChannel::sounds), !row.soundsOn);
        EXPECT_EQ(prefs.file(), h.dataDir() / "preferences.json");
        EXPECT_TRUE(std::filesystem::exists(prefs.file()));
    }
}
