// What is not a regular file, at every path the game reads or writes as one: each place meets
// a FIFO, a folder, a device and links to them, and must refuse it by what it is, at once
// (a FIFO opened for reading would hold the test here for ever), and leave it as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/assets.hpp"
#include "engine/scene_file.hpp"
#include "engine/settings.hpp"
#include "engine/text_file.hpp"
#include "support/harness.hpp"

namespace {

namespace fs = std::filesystem;

struct Kind {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts it at the path
    const char* says;
};

void makeFifo(const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p; }

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"a FIFO", makeFifo, "is a FIFO, not a file"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is a folder, not a file"},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "is a device, not a file"},
        {"a link to a FIFO", [](const fs::path& p) {
             const fs::path target = p.parent_path() / (p.filename().string() + ".fifo-target");
             makeFifo(target);
             fs::create_symlink(target, p);
         }, "is a FIFO, not a file"},
        {"a file that may not be read", [](const fs::path& p) {
             std::ofstream(p) << "{}";
             fs::permissions(p, fs::perms::none);
         }, "cannot be read (Permission denied)"},
    };
    return all;
}

// One place the game reads: `at` is the path it reads in a fresh harness (the test puts the
// special file there), `read` makes the game read it and returns the message it refused with.
struct Place {
    const char* name;
    std::function<fs::path(test::Harness&)> at;
    std::function<std::string(test::Harness&, const fs::path&)> read;
};

template <typename Error, typename Body>
std::string refusal(Body body) {
    try {
        body();
    } catch (const Error& e) {
        return e.what();
    }
    return "(read without a word)";
}

const std::vector<Place>& places() {
    static const std::vector<Place> all = {
        {"the scene index", [](test::Harness& h) {
             h.scene(0, "[]");
             fs::remove(h.content() / "scenes" / "index.json");
             return h.content() / "scenes" / "index.json";
         }, [](test::Harness& h, const fs::path&) { return refusal<sky::SceneError>([&] { h.load(0); }); }},
        {"a scene file", [](test::Harness& h) {
             h.scene(0, "[]");
             fs::remove(h.content() / "scenes" / "scene0.json");
             return h.content() / "scenes" / "scene0.json";
         }, [](test::Harness& h, const fs::path&) { return refusal<sky::SceneError>([&] { h.load(0); }); }},
        {"an included scene file", [](test::Harness& h) {
             h.scene(0, R"([{"name": "a"}, {"include": "shared/part.json"}])");
             fs::create_directories(h.content() / "scenes" / "shared");
             return h.content() / "scenes" / "shared" / "part.json";
         }, [](test::Harness& h, const fs::path&) { return refusal<sky::SceneError>([&] { h.load(0); }); }},
        {"the settings file", [](test::Harness& h) { return h.dataDir() / "settings.json"; },
         [](test::Harness&, const fs::path& p) {
             return refusal<std::runtime_error>([&] { sky::Settings().load(p); });
         }},
        {"a sprite collection", [](test::Harness& h) { return h.content() / "sprites" / "more.json"; },
         [](test::Harness& h, const fs::path&) {
             return refusal<std::runtime_error>([&] { sky::SpriteLibrary().load(h.content(), {}); });
         }},
        {"the sound list", [](test::Harness& h) {
             fs::remove(h.content() / "sounds" / "sounds.json");
             return h.content() / "sounds" / "sounds.json";
         }, [](test::Harness& h, const fs::path&) {
             return refusal<std::runtime_error>([&] { sky::ClipLibrary().load(h.content(), {}); });
         }},
        // The simulator's script and every other text the game reads go through this.
        {"a text file such as a script", [](test::Harness& h) { return h.dataDir() / "play.txt"; },
         [](test::Harness&, const fs::path& p) {
             return refusal<std::runtime_error>([&] { sky::openText(p, [](const std::string& m) { throw std::runtime_error(m); }); });
         }},
    };
    return all;
}

}  // namespace

TEST(SpecialFiles, EveryPlaceTheGameReadsRefusesWhatIsNotAFileByWhatItIs) {
    for (const auto& place : places()) {
        for (const auto& kind : kinds()) {
            SCOPED_TRACE(std::string(place.name) + ", " + kind.name);
            if (::geteuid() == 0 && std::string_view(kind.name) == "a file that may not be read") continue;  // root reads it
            test::Harness h;
            const fs::path file = place.at(h);
            kind.make(file);
            const auto before = fs::symlink_status(file).type();
            const std::string what = place.read(h, file);
            EXPECT_NE(what.find(file.string() + ": " + kind.says), std::string::npos) << what;
            EXPECT_EQ(fs::symlink_status(file).type(), before);
            if (before == fs::file_type::regular) fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
        }
    }
}

TEST(SpecialFiles, ThePlayersFilesAreNeverReplacedWhenSomethingElseStandsThere) {
    // The switches and the screenshot are written by the game into the data folder; the
    // headless backend draws no picture, so a capture's refusal shows here as the engine's own.
    for (const auto& kind : kinds()) {
        if (std::string_view(kind.name) == "a file that may not be read") continue;  // a file, so it may be replaced
        SCOPED_TRACE(kind.name);
        test::Harness h;
        const fs::path shot = h.dataDir() / "screenshot.png";
        const fs::path prefs = h.dataDir() / "preferences.json";
        kind.make(shot);
        kind.make(prefs);
        h.engine().setPreference("music", false);
        h.engine().requestCapture(shot);
        h.frame();
        EXPECT_EQ(fs::symlink_status(shot).type(), fs::symlink_status(prefs).type());
        EXPECT_NE(fs::symlink_status(shot).type(), fs::file_type::regular);
        std::string log, capture;
        for (const auto& line : h.trace()) {
            if (line["ev"] == "log") log += line["text"].get<std::string>() + "\n";
            if (line["ev"] == "capture") capture = line.value("error", "");
        }
        EXPECT_NE(log.find(prefs.string() + ": " + kind.says + "; using the defaults for this run"), std::string::npos) << log;
        EXPECT_EQ(capture, std::string(kind.says) + "; it is left as it is");
        EXPECT_TRUE(h.world().channelMuted(sky::AudioChannel::music)) << "the switch holds for this run";
    }
}
