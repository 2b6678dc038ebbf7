// Input nobody meant: numbers no clock can wait, nesting no author writes, bytes that are not
// text. Each is refused with a message that names the place, or made harmless, never a hang.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/scene_file.hpp"
#include "engine/sequence_runner.hpp"
#include "engine/script.hpp"
#include "engine/settings.hpp"
#include "engine/trace.hpp"
#include "support/harness.hpp"

using namespace test;

namespace {

// Restarts itself with a zero wait: each pass of the runner must take it once, not for ever.
class Restarter : public sky::Component {
public:
    static constexpr std::string_view kTypeName = "Restarter";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { run(again()); }
    // Each round starts its successor before it ends itself, so the runner gains a sequence while
    // it is stepping one. A runner that also stepped newcomers until none were due would never
    // leave the frame.
    sky::Sequence again() {
        co_await sky::wait(waitSeconds);
        ++steps;
        run(again());
    }
    // Stays 0 when the scene leaves "wait" out. A scene can't write that 0 itself, because the
    // setting below accepts only more than 0.
    float waitSeconds = 0;
    // Read by no method here; it gives the scene files a plain integer setting to overflow.
    int count = 0;
    int steps = 0;
};

sky::ComponentRegistry restarterRegistry() {
    sky::ComponentRegistry r;
    // The wait takes its range from kSeconds, above 0 and up to 86400; the count has no range of
    // its own and is held to what an int can store.
    r.add<Restarter>({sky::setting("wait", &Restarter::waitSeconds, sky::kSeconds), sky::setting("count", &Restarter::count)});
    return r;
}

// Gives the message of a refused scene, or an empty string when it loads, which then fails the
// caller's comparison. An exception of another type is not caught and fails the test.
std::string refusal(Harness& h, int index) {
    try {
        h.load(index);
    } catch (const sky::SceneError& e) {
        return e.what();
    }
    return "";
}

// The closing text is the same at every level, so it can be gathered in the same loop. For depth 2
// the result is [{"name": "n0", "children": [{"name": "n1", "children": []}]}], so the deepest
// object is always n followed by depth - 1.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
        close += "]}";
    }
    return "[" + open + close + "]";
}

}  // namespace

TEST(HostileTime, FramesForClampsWhatNoClockCanWait) {
    const double inf = std::numeric_limits<double>::infinity();
    const long long day = sky::framesFor(sky::kLongestSeconds);
    // One day at 60 frames a second, 5184000 frames, is the ceiling. The limit has to apply before
    // the conversion to an integer, because converting a double that doesn't fit is undefined in
    // C++. Infinity becomes a day, but not-a-number becomes no wait at all.
    EXPECT_EQ(day, 86400LL * 60);
    const std::pair<double, long long> kCases[] = {
        {1.0, 60}, {0.0, 0}, {-1.0, 0}, {-inf, 0}, {std::nan(""), 0}, {1e-30, 0}, {inf, day}, {3e38, day}, {1e300, day},
    };
    for (auto [seconds, frames] : kCases) EXPECT_EQ(sky::framesFor(seconds), frames) << seconds;
}

TEST(HostileTime, ASequenceThatRestartsWithAZeroWaitStepsOncePerFrame) {
    Harness h(restarterRegistry());
    // The scene gives no wait on purpose, so the component's own 0 applies.
    h.scene(0, R"([{"name": "r", "components": [{"type": "Restarter"}]}])");
    h.load(0);
    h.frames(10);
    // Its zero wait is over in the pass of the frame it started in, and in every pass after.
    EXPECT_EQ(h.find("r").getComponent<Restarter>().steps, 10);
    // Two leaves room for the sequence that is just ending and the one it started.
    EXPECT_LE(h.world().sequences().size(), 2u) << "finished sequences do not pile up";
}

TEST(HostileScript, NumbersNoClockCanWaitAreRefusedWithTheLine) {
    // Two refusals are told apart: 1e39 doesn't fit a float and so is no number of seconds at all,
    // while 3e38 fits and is refused for passing the limit of a day. The two-line script shows
    // that the line of the bad number is reported, not the first.
    const std::pair<const char*, const char*> kBad[] = {
        {"wait inf", "s:1: expected seconds, not \"inf\""},
        {"wait nan", "s:1: expected seconds, not \"nan\""},
        {"wait 1e39", "s:1: expected seconds, not \"1e39\""},
        {"wait 3e38", "s:1: expected at most 86400 seconds, not \"3e38\""},
        {"wait 0.5\nmove 1 2 inf", "s:2: expected seconds, not \"inf\""},
        {"press inf 0", "s:1: expected X Y numbers"},
        {"move nan 1", "s:1: expected X Y numbers"},
    };
    for (const auto& [text, message] : kBad) {
        std::istringstream in(text);
        try {
            sky::Script::parse(in, "s");
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const sky::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(HostileScript, AHugeLineIsQuotedShort) {
    // 8388608 sevens followed by an x: far too long to print and, because of the x, not a number.
    // The size in the message, 8388609, counts this word alone, without the "wait " before it.
    std::istringstream in("wait 1\nwait " + std::string(8 << 20, '7') + "x\n");
    try {
        sky::Script::parse(in, "s");
        FAIL() << "accepted";
    } catch (const sky::ScriptError& e) {
        const std::string what = e.what();
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(what.rfind("s:2: expected seconds, not \"7777", 0), 0u) << what.substr(0, 100);
        EXPECT_LT(what.size(), 400u);
        EXPECT_NE(what.find("(8388609 bytes)"), std::string::npos) << what;
    }
}

TEST(HostileScene, BadFilesAreRefusedNamingFileObjectAndField) {
    std::string colliders = "[";
    // Runs up to and including the limit, which makes one collider too many: 1001.
    for (int i = 0; i <= sky::kMaxColliders; ++i)
// GCC 12 takes the literal put in front of a temporary string for a copy that may overlap
// itself and warns under -Wrestrict at -O2; the copy is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        colliders += (i ? "," : "") + std::string(R"({"name": "c)") + std::to_string(i) + R"(", "collider": {"size": [1, 1]}})";
#pragma GCC diagnostic pop
    colliders += "]";
    const std::string longName(1 << 20, 'q');
    // 1e999 is too large even for a double, so reading the JSON fails; 1e300 fits a double but not
    // a float, so the field is named. 4294967296 would become 0 if cut to 32 bits, and
    // 18446744073709551615 would become -1 as a signed number, so the range must be checked before
    // any narrowing. With 33 or 10000 levels the object named is n31, the 32nd: reading stops at
    // the first level too deep instead of following the rest down.
    const std::pair<std::string, std::string> kBad[] = {
        {R"([{"name": "a", "position": [1e999, 0, 0]}])", ": a number too large to read ("},
        {R"([{"name": "a", "position": [1e300, 0, 0]}])", ": object \"a\": position: number out of range"},
        {R"([{"name": "a", "scale": [1, -1e39, 1]}])", ": object \"a\": scale: number out of range"},
        // Each number in range, their product not: the place in the world would be infinite.
        {R"([{"name": "p", "scale": [3e38, 3e38, 1], "children": [{"name": "c", "position": [3e38, 0, 0]}]}])",
         ": object \"c\": position: the object's place in the world is out of range"},
        {R"([{"name": "p", "position": [3e38, 0, 0], "children": [{"name": "c", "position": [3e38, 0, 0]}]}])",
         ": object \"c\": position: the object's place in the world is out of range"},
        {R"([{"name": "p", "scale": [3e38, 1, 1], "children": [{"name": "c", "scale": [3e38, 1, 1]}]}])",
         ": object \"c\": scale: the object's place in the world is out of range"},
        {R"([{"name": "a", "components": [{"type": "Restarter", "wait": 0}]}])",
         ": object \"a\": Restarter.wait: expected more than 0 and at most 86400, not 0"},
        {R"([{"name": "a", "components": [{"type": "Restarter", "wait": -1}]}])", "Restarter.wait: expected more than 0"},
        {R"([{"name": "a", "components": [{"type": "Restarter", "wait": 1e300}]}])", "Restarter.wait: number out of range"},
        {R"([{"name": "a", "components": [{"type": "Restarter", "count": 4294967296}]}])",
         "Restarter.count: expected at least -2147483648 and at most 2147483647, not 4294967296"},
        {R"([{"name": "a", "components": [{"type": "Restarter", "count": 18446744073709551615}]}])",
         "Restarter.count: expected at least"},
        {nested(sky::kMaxNesting + 1), ": object \"n31\": children: nested deeper than 32 levels"},
        {nested(10000), ": object \"n31\": children: nested deeper than 32 levels"},
        {colliders, ": 1001 colliders; a scene may have at most 1000"},
        {R"([{"name": "a", "button": {"target": ")" + longName + R"("}}])", "qqq... (1048576 bytes)\" in this scene"},
    };
    // One harness serves all rows, so each refusal must also leave it fit to load the next scene.
    Harness h(restarterRegistry());
    for (const auto& [scene, message] : kBad) {
        h.scene(1, scene);
        const std::string what = refusal(h, 1);
        const std::string file = (h.content() / "scenes" / "scene1.json").string();
        // The message must open with the file's path. The rest is sought anywhere after it, since
        // some rows give only a part of the text.
        EXPECT_EQ(what.rfind(file + ": ", 0), 0u) << what.substr(0, 200);
        EXPECT_NE(what.find(message), std::string::npos) << what.substr(0, 300);
        // Holds for the megabyte name and the 10000 levels as well: a message may not grow with
        // its input.
        EXPECT_LT(what.size(), 1000u);
    }
}

TEST(HostileScene, HugeButFinitePlacesStillLoad) {
    Harness h(restarterRegistry());
    // The largest float is about 3.4e38, so 3e38 is still a place. The child ends up at 1 and -1
    // times 3e38, also finite: what is refused is a result out of range, not a large number as
    // such.
    h.scene(0, R"([{"name": "far", "position": [3e38, -3e38, 0]},
                   {"name": "p", "scale": [3e38, 3e38, 1], "children": [{"name": "c", "position": [1, -1, 0]}]}])");
    h.load(0);
    h.frame();
    EXPECT_FLOAT_EQ(h.find("far").position().x, 3e38f);
    EXPECT_FLOAT_EQ(h.find("c").position().x, 3e38f);
    EXPECT_FLOAT_EQ(h.find("c").position().y, -3e38f);
}

TEST(HostileScene, NestingUpToTheLimitLoads) {
    Harness h(restarterRegistry());
    // Exactly 32 levels, n0 to n31. Together with the refused 33 this pins the limit from both
    // sides.
    h.scene(0, nested(sky::kMaxNesting));
    h.load(0);
    EXPECT_TRUE(h.find("n31").exists());
}

TEST(HostileScene, AFolderWhereTheSceneFileShouldBeIsNamed) {
    Harness h(restarterRegistry());
    // Writes the scene first and then swaps its file for a folder of the same name. On Linux a
    // folder can be opened for reading and only the read fails, so it needs a message of its own.
    h.scene(1, "[]");
    const auto file = h.content() / "scenes" / "scene1.json";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(refusal(h, 1), file.string() + ": is a folder, not a file");
    std::filesystem::remove(file);
    // With the folder gone too, the same path must give the other message.
    EXPECT_EQ(refusal(h, 1), file.string() + ": no such file");
}

TEST(HostileSettings, BadFilesAreRefusedNamingTheFile) {
    // The process id keeps test programs that run side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("skywrench-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.json";
    // The second text breaks off inside its string, so it is not JSON. The third is valid JSON
    // with an array as the value of a huge key, and the message may quote only the start of that
    // key.
    const std::pair<std::string, std::string> kBad[] = {
        {R"({"storeUrl": 1e999})", file.string() + ": a number too large to read ("},
        {R"({"storeUrl": ")" + std::string(100000, 'x'), file.string() + ": not valid JSON ("},
        {R"({")" + std::string(100000, 'k') + R"(": [1]})", file.string() + ": kkkk"},
    };
    for (const auto& [text, start] : kBad) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before load reads it.
        std::ofstream(file) << text;
        sky::Settings settings;
        try {
            settings.load(file);
            ADD_FAILURE() << "accepted " << text.substr(0, 40);
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(start, 0), 0u) << what.substr(0, 200);
            EXPECT_LT(what.size(), 600u);
        }
    }
    sky::Settings settings;
    try {
        settings.load(dir);
        ADD_FAILURE() << "a folder was read as settings";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), dir.string() + ": is a folder, not a file");
    }
    std::filesystem::remove_all(dir);
}

TEST(HostileTrace, BytesThatAreNotUtf8StayValidJson) {
    // Each byte that belongs to no valid character becomes one replacement character, the bytes ef
    // bf bd, so the two bytes of a cut character give two of them. Valid UTF-8 passes unchanged.
    // The literal with ff is split in two because the b after it would be read as another hex
    // digit.
    const std::pair<std::string, std::string> kCases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"a\xff" "b", "a\xef\xbf\xbd" "b"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},           // an overlong slash
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a lone surrogate
        {"cut \xe2\x82", "cut \xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& [in, out] : kCases) {
        sky::JsonLine line;
        line.str("text", in);
        const std::string text = line.finish();
        // Checked before parsing, which would throw on broken JSON and hide the text that caused
        // it.
        ASSERT_TRUE(nlohmann::json::accept(text)) << text;
        EXPECT_EQ(nlohmann::json::parse(text)["text"].get<std::string>(), out);
    }
}

TEST(HostileUrl, OnlyAPlainWebAddressReachesThePlatform) {
    Harness h;
    h.scene(0, "[]");
    h.load(0);
    // The scheme may be in capitals, but a host must follow it, and spaces, control characters and
    // bytes outside ASCII are refused anywhere. A space is accepted only in its escaped form, %20.
    const std::pair<std::string, bool> kCases[] = {
        {"https://store.example/apps/details?id=a%20b", true},
        {"HTTP://store.example", true},
        {"https://store.example/a b", false},
        {"https://store.example/\nX-Header: 1", false},
        {"https://store.example/\x01", false},
        {"https://store.example/caf\xc3\xa9", false},
        {"https://", false},
        {"https:///path", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& [url, opens] : kCases) {
        // Events and logs are counted for each address alone, so the previous row's must go first.
        h.clearTrace();
        h.world().platform().openUrl(url);
        const auto opened = h.events("url");
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << url;
        if (!opens) {
            ASSERT_EQ(h.logs().size(), 1u) << url;
            EXPECT_NE(h.logs()[0].find("is not a plain http(s) web address"), std::string::npos) << h.logs()[0];
            // A line break in a refused address must not split the log entry in two.
            EXPECT_EQ(h.logs()[0].find('\n'), std::string::npos);
        }
    }
}

TEST(HostileTime, TweensTakeNoNumberNoClockCanRun) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        sky::TweenRequest request;
        bool endsAtOnce;
    };
    // A time that is negative or not a number puts the object at its target at once. An endless
    // time, delay or speed must not: the object is still short of 5 after two frames, since even
    // the default second has barely begun.
    const Case kCases[] = {
        {{.x = 5, .time = nan}, true},
        {{.x = 5, .time = -3}, true},
        {{.x = 5, .time = 1, .delay = nan}, false},
        {{.x = 5, .time = inf}, false},
        {{.x = 5, .time = 3e38f}, false},
        {{.x = 5, .speed = nan}, false},  // no speed: the default second
        {{.x = 5, .speed = inf}, false},
        {{.x = 5, .time = 1, .delay = inf}, false},
    };
    for (const auto& c : kCases) {
        Harness h;
        h.scene(0, R"([{"name": "a"}])");
        h.load(0);
        sky::tween::moveTo(h.find("a"), c.request);
        h.frames(2);
        const float x = h.find("a").position().x;
        // A broken number in the request must not leak into the position, where it would spread to
        // whatever is computed from it.
        EXPECT_TRUE(std::isfinite(x)) << x;
        if (c.endsAtOnce) EXPECT_EQ(x, 5);
        else EXPECT_LT(x, 5);
    }
}
