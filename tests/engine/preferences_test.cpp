// The player's switches in the data folder: defaults, a broken or missing file, unknown keys,
// writes that go wrong, and the engine's switches taking their defaults from the settings.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/preferences.hpp"
#include "support/file_limit.hpp"
#include "support/harness.hpp"

namespace {

using Json = nlohmann::json;

// Checks how the on/off switches are read from a JSON file, saved back to it and reported on when
// something is wrong. A test usually puts a file, or something that is not one, into a fresh
// folder, loads the switches from it, and then compares the values, the report lines and what is
// left in the folder. Saves that could kill the process, or need another user's rights, run in a
// forked child that answers by its exit code. The last test goes through the engine instead, from
// settings to switches to muted channels.
struct Folder {
    // The path depends only on the seed and the test's name, so two of these alive in one test
    // would share a folder and delete each other's files. The table tests make theirs inside the
    // loop, one at a time.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("skywrench-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        // Clears what a run that died before its destructor may have left under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    std::filesystem::path file() const { return dir / "preferences.json"; }
};

// A file that cannot be opened reads as an empty string, so a check on the content fails instead
// of throwing.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the text
// is on disk before the next call reads it.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// The report lines sit behind a shared pointer because the callback inside prefs keeps adding to
// them after load has returned this struct by value.
struct Loaded {
    std::shared_ptr<std::vector<std::string>> reports = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<sky::Preferences> prefs;
};

// The music and sounds switches, both on by default, read from the folder's file.
Loaded load(const Folder& f) {
    Loaded l;
    // The callback captures its own copy of the shared pointer, not a reference to the local l, so
    // it stays valid for as long as prefs may report.
    l.prefs = std::make_unique<sky::Preferences>(f.file(), std::map<std::string, bool, std::less<>>{{"music", true}, {"sounds", true}},
                                                 [reports = l.reports](std::string_view line) { reports->emplace_back(line); });
    l.prefs->load();
    return l;
}

}  // namespace

// Each switch falls back by itself: with music "off" (a string) and sounds false, music takes its
// default true, sounds stays false, and both are written back. Only a file that is no JSON object
// at all loses every value, and only then is it kept aside.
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
        // One line for the whole load, however much was wrong with the file.
        ASSERT_EQ(l.reports->size(), 1u);
        EXPECT_NE((*l.reports)[0].find(f.file().string()), std::string::npos) << (*l.reports)[0];
        EXPECT_NE((*l.reports)[0].find(row.reportHas), std::string::npos) << (*l.reports)[0];
        const Json rewritten = Json::parse(read(f.file()));
        EXPECT_EQ(rewritten, (Json{{"music", row.music}, {"sounds", row.sounds}}));
        // Nothing is lost: an unreadable file is kept beside the new one, byte for byte.
        const auto aside = f.dir / "preferences.json.broken";
        EXPECT_EQ(std::filesystem::exists(aside), row.keptAside);
        if (row.keptAside) { EXPECT_EQ(read(aside), *row.file); }
        // The name used while saving must be gone once the load has finished its rewrite.
        EXPECT_FALSE(std::filesystem::exists(f.dir / "preferences.json.new"));
    }
}

// The load helper names only music and sounds, so assist and later are unknown keys here. Being
// true/false values, they can still be asked for and must come through a save unchanged.
TEST(Preferences, AGoodFileIsReadQuietlyAndOtherBuildsSwitchesSurviveARewrite) {
    Folder f;
    write(f.file(), R"({"music": false, "sounds": true, "assist": true, "later": false})");
    auto l = load(f);
    EXPECT_TRUE(l.reports->empty());
    EXPECT_FALSE(l.prefs->get("music"));
    EXPECT_TRUE(l.prefs->get("sounds"));
    EXPECT_TRUE(l.prefs->get("assist"));
    EXPECT_FALSE(l.prefs->get("later"));
    // The file is read right after this call, so set has to save at once and not wait for a later
    // flush or the destructor.
    l.prefs->set("sounds", false);
    const Json now = Json::parse(read(f.file()));
    EXPECT_EQ(now, (Json{{"music", false}, {"sounds", false}, {"assist", true}, {"later", false}}));
    // A second reader sees what the first wrote.
    auto again = load(f);
    EXPECT_FALSE(again.prefs->get("sounds"));
    EXPECT_TRUE(again.reports->empty());
}

// The text around the brackets takes 23 characters, so the length is 23 + 2 * depth: 200023 bytes
// for 100000, over the limit of 65536, and 20023 for 10000, under it.
std::string nestedJson(int depth) { return R"({"music": false, "x": )" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST(Preferences, WhatTheFileMayNotHoldIsRefusedInOneLineAndTheRewriteStaysSmall) {
    std::string manyKeys = "{";
    // Forty unknown switches, k0 to k39, each a valid true/false value: their number alone is what
    // gets some of them dropped.
    for (int i = 0; i < 40; ++i) manyKeys += "\"k" + std::to_string(i) + "\": true, ";
    manyKeys += R"("music": false})";
    struct Row {
        const char* name;
        std::string file;
        std::string reportHas;
        Json rewritten;  // null: the defaults
        bool keptAside;
    } rows[] = {
        // Once a stack overflow in the writer at every start, and a file a thousand times larger.
        {"100000 deep", nestedJson(100000), "is 200023 bytes, more than the 65536", nullptr, true},
        // Small enough to read: the switches in it are kept, the nesting dropped by name.
        {"10000 deep", nestedJson(10000), R"(unknown keys dropped: "x")", Json{{"music", false}, {"sounds", true}}, false},
        {"large but flat", R"({"music": false, "pad": ")" + std::string(70000, 'p') + R"("})", "more than the 65536", nullptr, true},
        {"unknown values that are not switches", R"({"music": false, "later": {"kept": [1, 2]}, "volume": 0.5, "name": "x"})",
         R"(unknown keys dropped: "later", "name", "volume")", Json{{"music", false}, {"sounds", true}}, false},
        {"a switch with a long name", R"({"music": false, ")" + std::string(65, 'n') + R"(": true})", "unknown keys dropped: \"nnn",
         Json{{"music", false}, {"sounds", true}}, false},
        {"too many unknown switches", manyKeys, "and 3 more", nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Folder f;
        write(f.file(), row.file);
        auto l = load(f);
        ASSERT_EQ(l.reports->size(), 1u);
        const std::string& report = (*l.reports)[0];
        EXPECT_NE(report.find(row.reportHas), std::string::npos) << report.substr(0, 300);
        // The inputs hold runs of up to 200000 characters, so a report that quoted a refused value
        // would break this bound.
        EXPECT_LT(report.size(), 600u) << "names what it refused, does not echo it";
        const std::string now = read(f.file());
        EXPECT_LT(now.size(), 4096u);
        const Json j = Json::parse(now);
        ASSERT_TRUE(j.is_object());
        // Rows with null skip the exact comparison; the size limit above and the true/false check
        // below still apply to them.
        if (!row.rewritten.is_null()) { EXPECT_EQ(j, row.rewritten); }
        for (const auto& [key, value] : j.items()) EXPECT_TRUE(value.is_boolean()) << key;
        EXPECT_EQ(std::filesystem::exists(f.dir / "preferences.json.broken"), row.keptAside);
        if (row.keptAside) { EXPECT_EQ(read(f.dir / "preferences.json.broken"), row.file); }
        // Read again, the rewritten file is good.
        auto again = load(f);
        EXPECT_TRUE(again.reports->empty()) << (again.reports->empty() ? "" : (*again.reports)[0]);
    }
}

TEST(Preferences, AFileThatIsThereButCannotBeReadIsNeverTouched) {
    struct Row {
        const char* name;
        // Returns void because ASSERT_EQ, used in some of these lambdas, can only leave a function
        // that returns nothing.
        std::function<void(const Folder&)> make;
        const char* says;
    } rows[] = {
        {"a FIFO", [](const Folder& f) { ASSERT_EQ(::mkfifo(f.file().c_str(), 0644), 0); }, "is a FIFO, not a file"},
        {"a folder", [](const Folder& f) { std::filesystem::create_directories(f.file() / "x"); }, "is a folder, not a file"},
        {"a link to /dev/null", [](const Folder& f) { std::filesystem::create_symlink("/dev/null", f.file()); }, "is a device"},
        {"a link to a FIFO", [](const Folder& f) {
             ASSERT_EQ(::mkfifo((f.dir / "fifo").c_str(), 0644), 0);
             std::filesystem::create_symlink(f.dir / "fifo", f.file());
         }, "is a FIFO"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Folder f;
        row.make(f);
        // symlink_status does not follow links, so the comparison further down also notices a link
        // that was replaced by a regular file.
        const auto kind = std::filesystem::symlink_status(f.file()).type();
        auto l = load(f);
        // Defaults for this run, one line, and the same line whatever the switches do next.
        EXPECT_TRUE(l.prefs->get("music"));
        EXPECT_TRUE(l.prefs->get("sounds"));
        EXPECT_FALSE(l.prefs->writable());
        ASSERT_EQ(l.reports->size(), 1u);
        EXPECT_NE((*l.reports)[0].find(row.says), std::string::npos) << (*l.reports)[0];
        EXPECT_NE((*l.reports)[0].find("left as it is"), std::string::npos) << (*l.reports)[0];
        // Two switches change but only the first adds a line: one from the load and one from here
        // make the two expected below.
        l.prefs->set("music", false);
        l.prefs->set("sounds", false);
        EXPECT_FALSE(l.prefs->get("music")) << "the switch holds for this run";
        EXPECT_EQ(l.reports->size(), 2u) << "one more line for the first switch not saved, then quiet";
        EXPECT_EQ(std::filesystem::symlink_status(f.file()).type(), kind) << "left as it was";
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(f.dir)) names.push_back(e.path().filename().string());
        // Neither a .broken copy nor a half-saved file may appear beside it; "fifo" is the target
        // made by the last row.
        for (const auto& name : names) EXPECT_TRUE(name == "preferences.json" || name == "fifo") << name;
    }
}

// In a child process: what happens there (a signal, a kill) cannot take the test with it.
template <typename Body>
int inChild(Body body) {
    const pid_t pid = ::fork();
    // _exit ends the child without the exit handlers and static destructors it inherited from the
    // test program, which must run in the parent only.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This is the raw wait status, not the exit code: callers check WIFEXITED first and then take
    // WEXITSTATUS.
    return status;
}

TEST(Preferences, AGoodFileThePlayerMayNotReadInAFolderTheyMayWriteIsKeptAsItIs) {
    // Run as a player who is not root (root reads any file), in a child: once, this file was
    // called "not found" and overwritten with the defaults.
    Folder f;
    const std::string good = R"({"music": false, "sounds": false})";
    write(f.file(), good);
    // Leaves write permission alone, with no read. The folder stays writable, so replacing the
    // file by a rename would succeed, and only the code's own restraint keeps it.
    std::filesystem::permissions(f.file(), std::filesystem::perms::owner_write);
    const int status = inChild([&] {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // The order matters: the files are handed over while still root, and the group changes
            // before the user, since after setuid the process may no longer change its group.
            if (::chown(f.dir.c_str(), kNobody, kNobody) != 0 || ::chown(f.file().c_str(), kNobody, kNobody) != 0 ||
                ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                return 4;
        }
        auto l = load(f);
        l.prefs->set("music", true);
        const bool said = l.reports->size() == 2 && (*l.reports)[0].find("cannot be read (Permission denied); using the defaults for "
                                                                         "this run, and the file is left as it is") != std::string::npos;
        // The file says false for both, so sounds being true shows that the default was used and
        // not the file. The result travels as an exit code because a failed EXPECT in the child
        // would not count in the parent.
        return said && l.prefs->get("music") && l.prefs->get("sounds") ? 0 : 3;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: not told or not the defaults; 4: cannot become a player";
    // Gives the owner read permission back so that the parent can compare the content.
    std::filesystem::permissions(f.file(), std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
    EXPECT_EQ(read(f.file()), good);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(f.dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"preferences.json"});
}

TEST(Preferences, AFailedWriteIsReportedAndTheSwitchStillHoldsForThisRun) {
    Folder f;
    write(f.file(), R"({"music": true})");
    std::vector<std::string> reports;
    // Built directly, with music as its only switch. The callback holds a reference to reports,
    // which is declared first and so outlives prefs.
    sky::Preferences prefs(f.file(), {{"music", true}}, [&](std::string_view line) { reports.emplace_back(line); });
    prefs.load();
    ASSERT_TRUE(reports.empty());
    {
        // The inner block ends the limit before the checks that follow.
        test::FileSizeLimit full(4);  // the disk is full
        prefs.set("music", false);
    }
    EXPECT_FALSE(prefs.get("music"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("cannot be written"), std::string::npos) << reports[0];
    EXPECT_EQ(Json::parse(read(f.file())), (Json{{"music", true}})) << "the last good file stays";
    for (const auto& e : std::filesystem::directory_iterator(f.dir)) EXPECT_EQ(e.path().filename(), "preferences.json");
}

TEST(Preferences, ASaveUnderAFileSizeLimitFailsInsteadOfKillingTheGame) {
    Folder f;
    write(f.file(), R"({"music": true, "sounds": true})");
    // The size limit and the signal's action belong to the whole process, so they are changed in a
    // child and the test program keeps its own.
    const int status = inChild([&] {
        // The limit as a shell's ulimit -f sets it, with the signal's default action: death.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, and 8 bytes is too little for any JSON text with both
        // switches. Reading is not limited, so the load stays quiet and the one report comes from
        // the save.
        limit.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto l = load(f);
        l.prefs->set("music", false);
        // "File too large" is the system's text for EFBIG, which a write returns only if SIGXFSZ
        // did not end the process first.
        return l.reports->size() == 1 && (*l.reports)[0].find("File too large") != std::string::npos ? 0 : 3;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Json::parse(read(f.file())), (Json{{"music", true}, {"sounds", true}}));
}

TEST(Preferences, AKillInTheMiddleOfSavingLeavesAGoodFileAndTheNextStartCleansUp) {
    Folder f;
    write(f.file(), R"({"music": true, "sounds": true})");
    // Killed at a few moments into a run of saves; wherever the kill falls, the file is whole.
    for (int delayMs : {1, 3, 7}) {
        SCOPED_TRACE(delayMs);
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto l = load(f);
            // Never ends by itself, only by the kill. The steps run sounds true, music false,
            // sounds false, music true, sounds false, music false and then repeat, so the saved
            // text keeps changing.
            for (int i = 0;; ++i) l.prefs->set(i % 2 ? "music" : "sounds", i % 3 == 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // With exceptions turned off, a torn file gives a discarded value, and the assertion below
        // can print the text instead of the parse throwing.
        const Json j = Json::parse(read(f.file()), nullptr, false);
        ASSERT_TRUE(j.is_object()) << read(f.file());
        EXPECT_TRUE(j["music"].is_boolean() && j["sounds"].is_boolean()) << j.dump();
    }
    // What a kill between the write and the rename leaves (and what earlier builds left).
    write(f.dir / "preferences.json.partial-123-456", R"({"music": fal)");
    write(f.dir / "preferences.json.new", R"({"mus)");
    // The good file is read without a report, and the same load removes both kinds of leftover, as
    // the listing below shows.
    auto l = load(f);
    EXPECT_TRUE(l.reports->empty());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(f.dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"preferences.json"});
}

// A null leaves the setting unset. "false" and "OFF" turn a switch off just as "off" does, while
// "loud", which is neither on nor off, leaves music at its default of on.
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
        // The settings go in before the switches are first asked for here, since they supply the
        // defaults.
        if (row.music) h.engine().settings().set("music", row.music);
        if (row.sounds) h.engine().settings().set("sounds", row.sounds);
        auto& prefs = h.engine().preferences();
        EXPECT_EQ(prefs.get("music"), row.musicOn);
        EXPECT_EQ(prefs.get("sounds"), row.soundsOn);
        // Muted is the opposite of the switch: music "off" gives get("music") false and
        // channelMuted true.
        EXPECT_EQ(h.world().channelMuted(sky::AudioChannel::music), !row.musicOn);
        EXPECT_EQ(h.world().channelMuted(sky::AudioChannel::sounds), !row.soundsOn);
        EXPECT_EQ(prefs.file(), h.dataDir() / "preferences.json");
        // No switch was set in this test, so the file has to come from loading the switches alone.
        EXPECT_TRUE(std::filesystem::exists(prefs.file()));
    }
}
