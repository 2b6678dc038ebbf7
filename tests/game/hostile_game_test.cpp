// The game's settings and files against hostile content and a hostile disk: a cloud's time
// that would freeze the frame, analytics on a full or unwritable disk, a capture that fails.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/sequence_runner.hpp"
#include "game/services/networks/local_analytics.hpp"
#include "game/state/game_manager.hpp"
#include "support/file_limit.hpp"
#include "support/started_game.hpp"

namespace {

using test::Harness;

std::unique_ptr<Harness> gameHarness() { return test::startGame(); }

// time is pasted in as raw text, so the JSON carries the spelling the test chose, such as 1e300.
std::string cloud(const std::string& time) {
    return R"([{"name": "cloud", "components": [{"type": "CloudEffect", "finalx": -9, "finaly": 2, "initialx": 9,
               "initialy": 2, "time": )" + time + "}]}]";
}

// A last line without a newline is returned too, so a half-written record would show; a file that
// cannot be opened gives an empty list.
std::vector<std::string> fileLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(HostileContent, ACloudTimeThatWouldFreezeTheFrameIsRefusedAtLoad) {
    for (const char* time : {"0", "-1", "-0.5", "1e300", "86401"}) {
        auto h = gameHarness();
        h->scene(0, cloud(time));
        try {
            h->load(0);
            // Reached only when load returns; the failure is not fatal, so the remaining times are
            // still tried.
            ADD_FAILURE() << "accepted time " << time;
        } catch (const sky::SceneError& e) {
            const std::string what = e.what();
            // rfind from position 0 can match only at the start, so this is a starts-with check;
            // the reason after the field name is left open.
            EXPECT_EQ(what.rfind((h->content() / "scenes" / "scene0.json").string() + ": object \"cloud\": CloudEffect.time: ", 0), 0u)
                << what;
        }
    }
}

TEST(HostileContent, ACloudFasterThanAFrameDriftsOncePerFrameAndTheGameGoesOn) {
    auto h = gameHarness();
    h->scene(0, cloud("1e-30"));
    h->load(0);
    h->frames(30);
    EXPECT_EQ(h->frameNumber(), 30);
    EXPECT_LE(h->world().sequences().size(), 2u);
    const auto x = h->find("cloud").position().x;
    // The drift is shorter than a frame, so the cloud must be seen at one of its ends, 9 or -9,
    // and nowhere between.
    EXPECT_TRUE(x == 9 || x == -9) << x;
}

TEST(HostileDisk, AnalyticsOnAFullDiskKeepsWholeLinesAndSaysSoOnce) {
    auto h = gameHarness();
    h->scene(0, "[]");
    h->load(0);
    game::LocalAnalytics analytics(h->world().platform());
    analytics.progression(sky::Progression::start, "game");
    const auto file = h->dataDir() / "analytics.jsonl";
    const auto size = std::filesystem::file_size(file);
    {
        // Room for 20 more bytes is less than one record, so a write would break off inside a
        // line. The limit ends with this block, which the last write below relies on.
        test::FileSizeLimit full(size + 20);
        analytics.progression(sky::Progression::complete, "game", 1);
        analytics.progression(sky::Progression::complete, "game", 1);
    }
    // No part of the two refused records may remain; a call without a score writes null.
    EXPECT_EQ(fileLines(file), std::vector<std::string>{R"({"event":"progression","status":"start","name":"game","score":null})"});
    const auto logs = h->logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].rfind("analytics.jsonl is not being written (cannot write " + file.string(), 0), 0u) << logs[0];
    EXPECT_EQ(h->events("analytics").size(), 3u) << "the game goes on reporting to the trace";

    analytics.progression(sky::Progression::complete, "game", 1);
    // The two lines are the first record and this one; the two refused ones are not written later.
    EXPECT_EQ(fileLines(file).size(), 2u) << "written again once there is room";
}

TEST(HostileDisk, AnalyticsOnAnUnwritableDataFolderSaysSoOnce) {
    auto h = gameHarness();
    h->scene(0, "[]");
    h->load(0);
    // Root writes into any folder; a file in the folder's place stops everybody.
    std::filesystem::remove_all(h->dataDir());
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // analytics object is made.
    std::ofstream(h->dataDir()) << "not a folder";
    game::LocalAnalytics analytics(h->world().platform());
    h->clearTrace();
    analytics.progression(sky::Progression::start, "game");
    analytics.progression(sky::Progression::complete, "game", 1);
    std::vector<std::string> writes;
    for (const auto& l : h->logs())
        if (l.find("analytics.jsonl") != std::string::npos) writes.push_back(l);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NE(writes[0].find(h->dataDir().string()), std::string::npos) << writes[0];
    std::filesystem::remove(h->dataDir());
}

TEST(HostileDisk, AFailedCaptureIsTracedAsFailed) {
    auto h = gameHarness();
    h->scene(0, R"([{"name": "capture", "components": [{"type": "CaptureScrn"}]}, {"name": "buttons"}])");
    h->load(0);
    h->frame();
    h->find("capture").send("CaptureButtonUp");
    h->frame();  // the headless backend draws no pictures
    const auto captures = h->events("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0]["failed"], true);
    EXPECT_EQ(captures[0]["path"], (h->dataDir() / "screenshot.png").string());
    // Only the presence of an error text is checked, not its wording.
    EXPECT_FALSE(captures[0]["error"].get<std::string>().empty());
}
