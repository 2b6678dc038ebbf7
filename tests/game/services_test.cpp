// The ad facade and its start-up script, the analytics hooks, and the capture component.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/services/CaptureScrn.hpp"
#include "game/services/exhibit_ads.hpp"
#include "game/services/networks/recording_networks.hpp"
#include "game/state/game_manager.hpp"
#include "support/started_game.hpp"

// Every scene here is "[" + adScript(...): GCC 12 takes the literal put in front of a temporary
// string for a copy that may overlap itself and warns under -Wrestrict at -O2; the copy is sound.
#pragma GCC diagnostic ignored "-Wrestrict"

namespace {

using game::ExhibitAds;
using game::RecordingAds;
using sky::ads::ShowResult;
using test::Harness;
using test::Json;

// Exercises the ad, analytics and capture code through small JSON scenes on a headless engine,
// then compares the requests, trace events and logs left behind. A typical ad test makes a
// harness, connects recording networks to its facade, registers a scene, loads it and runs one
// frame, since components do their start-up work in that frame. Settings and the recorder's
// answers must therefore be in place before that frame. The facade is found through the harness's
// platform, so a new harness starts from a facade that has not been set up.
std::unique_ptr<Harness> makeHarness() {
    auto h = test::startGame({.platform = "Android"});
    // Indices 0 to 4 each get an empty scene, so a scene change made by the code under test has
    // somewhere to land. A test then replaces just the indices it cares about.
    for (int i = 0; i <= 4; ++i) h->scene(i, "[]");
    return h;
}

// The facade on networks whose answers the test sets.
std::shared_ptr<RecordingAds> recordingAds(Harness& h) {
    auto ads = RecordingAds::make();
    // Connecting has to come before the load: start-up requests go out in the first frame and
    // would miss the recorder. The returned pointer serves both ways, to set the answers and to
    // read the calls.
    ExhibitAds::Instance(h.world().platform()).connect(h.world().platform(), ads->networks());
    return ads;
}

// Gives one bare object without array brackets, so callers can join it with other objects. The
// identifiers are pasted in unescaped and must not contain quotes or backslashes.
std::string adScript(const std::string& banner, const std::string& interstitial) {
    return R"({"name": "ads", "components": [{"type": "AdvertisementScript", "PloverBannerID": ")" + banner +
           R"(", "PloverInterstitialID": ")" + interstitial + R"("}]})";
}

// A fragment without the outer brackets, to be joined after an adScript or wrapped alone. The
// method names are matched as text, so their spelling must stay the same as in the component.
const std::string kSelection = R"(
    {"name": "selectionScene", "components": [{"type": "selectionScene"}]},
    {"name": "dialogeoiImage"}, {"name": "char1", "button": {"target": "selectionScene", "method": "charater1Action"}},
    {"name": "char2", "button": {"target": "selectionScene", "method": "charcater2Action"}},
    {"name": "backBTN"}, {"name": "endSound", "audio": {"clip": "beep"}})";

// A complete array, unlike kSelection. It holds no AdvertisementScript, so ad requests seen in
// this scene come from LastScene and not from a start-up.
const std::string kFinale = R"([
    {"name": "LastScene", "components": [{"type": "LastScene"}]}, {"name": "particles", "particles": {}},
    {"name": "char1", "sprite": {"collection": "repair", "frame": "body1"}},
    {"name": "Aeroplanetail", "sprite": {"collection": "repair", "frame": "tail1"}},
    {"name": "wheel1"}, {"name": "wheel2"}, {"name": "wheel3"}, {"name": "unbelievable", "audio": {"clip": "tone"}}])";

// Keeps the order and full text of the matching calls, so a result can be compared by its
// arguments or just counted.
std::vector<std::string> startingWith(const std::vector<std::string>& calls, std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.starts_with(prefix)) out.push_back(c);
    return out;
}

TEST(Ads, FirstStartInitialisesEveryNetworkInOrder) {
    auto h = makeHarness();
    auto ads = recordingAds(*h);
    h->engine().settings().set("PuffinGameId", "test-game");
    h->scene(0, "[" + adScript("unit-b", "unit-i") + "]");
    h->load(0);
    h->frame();
    // The whole list is compared, so an extra request or a changed order fails too. The banner and
    // interstitial identifiers come from the scene, while test-game comes from the settings.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{
                              "Gannet cache child",
                              "Plover createBanner unit-b smart top",
                              "Plover loadBanner child",
                              "Plover showBanner",
                              "Plover createInterstitial unit-i",
                              "Plover loadInterstitial unit-i child",
                              "Puffin initialize test-game live child",
                          }));
}

TEST(Ads, SecondStartCopiesIdentifiersButDoesNotInitialiseAgain) {
    auto h = makeHarness();
    auto ads = recordingAds(*h);
    // A scene that leaves the identifiers out takes those of the settings file.
    h->engine().settings().set("PloverBannerID", "set-banner");
    h->engine().settings().set("PloverInterstitialID", "set-interstitial");
    h->scene(0, "[" + adScript("", "") + "]");
    h->scene(2, "[" + adScript("unit-b2", "unit-i2") + "]");
    h->load(0);
    h->frame();
    EXPECT_EQ(ExhibitAds::Instance(h->world().platform()).intsPloverBanner, "set-banner");
    // The identifier from the settings has to reach the network request, not just the facade's
    // field.
    EXPECT_EQ(startingWith(ads->calls, "Plover createInterstitial"),
              std::vector<std::string>{"Plover createInterstitial set-interstitial"});

    h->load(2);
    h->frame();
    // Two scripts have now started on one facade. The identifiers follow the latest, unit-b2 and
    // unit-i2, while the start-up requests below still number one each, so what guards the
    // start-up must outlive the scene.
    EXPECT_TRUE(ExhibitAds::Instance(h->world().platform()).isForemost);
    EXPECT_EQ(ExhibitAds::Instance(h->world().platform()).intsPloverBanner, "unit-b2");
    EXPECT_EQ(ExhibitAds::Instance(h->world().platform()).intsPloverIntstl, "unit-i2");
    // The calls were not cleared between the two loads, so these counts cover both starts.
    EXPECT_EQ(startingWith(ads->calls, "Gannet cache").size(), 1u);
    EXPECT_EQ(startingWith(ads->calls, "Plover createBanner").size(), 1u);
    EXPECT_EQ(startingWith(ads->calls, "Puffin initialize").size(), 1u);
}

TEST(Ads, SelectionShowsTheInterstitialOrFallsBackToAVideo) {
    // The first row has both kinds available and expects the interstitial alone: the video is a
    // fallback, not an addition. With neither available, nothing is shown.
    struct Row {
        bool interstitialLoads, videoReady;
        std::vector<std::string> shown;
    } rows[] = {
        {true, true, {"Plover showInterstitial unit-i"}},
        {false, true, {"Puffin show video child"}},
        {false, false, {}},
    };
    for (const auto& row : rows) {
        // Prints the two flags as digits, so 01 is the row where the interstitial does not load
        // but a video is ready.
        SCOPED_TRACE(std::to_string(row.interstitialLoads) + std::to_string(row.videoReady));
        // A new harness for each row, because the start-up runs once per facade and a second row
        // on the same one would skip it.
        auto h = makeHarness();
        auto ads = recordingAds(*h);
        ads->interstitialsLoad = row.interstitialLoads;
        ads->videoReady = row.videoReady;
        h->scene(1, "[" + adScript("unit-b", "unit-i") + "," + kSelection + "]");
        h->load(1);
        h->frame();
        // The two kinds are collected one after the other, so the list is grouped by kind and not
        // by time. That is enough here, as no row expects more than one ad.
        std::vector<std::string> shown = startingWith(ads->calls, "Plover showInterstitial");
        for (auto& video : startingWith(ads->calls, "Puffin show")) shown.push_back(video);
        EXPECT_EQ(shown, row.shown);
    }
}

TEST(Ads, EverySelectionButtonRequestsAFreshInterstitial) {
    auto h = makeHarness();
    auto ads = recordingAds(*h);
    h->scene(1, "[" + adScript("unit-b", "unit-i") + "," + kSelection + "]");
    h->load(1);
    h->frame();
    // The address of the start-up interstitial, kept to tell later whether the facade holds
    // another object; it is not dereferenced.
    const auto* first = ExhibitAds::Instance(h->world().platform()).interstitial.get();
    h->find("selectionScene").send("backBTNAction");
    h->frame();
    // Coming back starts the scene's script a second time, but that must not load an interstitial
    // of its own. If it did, the count below would be four.
    h->load(1);
    h->frame();
    h->find("selectionScene").send("charcater2Action");
    EXPECT_EQ(startingWith(ads->calls, "Plover loadInterstitial").size(), 3u);  // start-up, back, aeroplane
    EXPECT_NE(ExhibitAds::Instance(h->world().platform()).interstitial.get(), first);
}

TEST(Ads, FinaleShowsTheSecondNetworksInterstitial) {
    auto h = makeHarness();
    auto ads = recordingAds(*h);
    h->scene(4, kFinale);
    h->load(4);
    h->frame();
    EXPECT_EQ(ads->calls, std::vector<std::string>{"Gannet show child"});
}

TEST(Ads, RequestsAreChildDirectedUnlessTheSettingTurnsItOff) {
    // An absent setting and an unfamiliar word such as yes both leave requests child-directed; of
    // the values tried, false and 0 turn it off.
    for (const auto& [setting, expected] : std::vector<std::pair<std::optional<std::string>, std::string>>{
             {std::nullopt, "Gannet show child"}, {"true", "Gannet show child"}, {"yes", "Gannet show child"},
             {"false", "Gannet show general"}, {"0", "Gannet show general"}}) {
        SCOPED_TRACE(setting.value_or("(none)"));
        auto h = makeHarness();
        auto ads = recordingAds(*h);
        // Written after the networks are connected and still expected to count, so the setting has
        // to be read at the request and not at connect.
        if (setting) h->engine().settings().set("childDirected", *setting);
        ExhibitAds::Instance(h->world().platform()).ShowGannetAd();
        EXPECT_EQ(ads->calls, std::vector<std::string>{expected});
    }
}

TEST(Ads, RewardedVideoResultIsOnlyLogged) {
    // An empty level means that no log line is expected. The last row casts 7, which is none of
    // the three named results, and has to pass silently.
    struct Row {
        ShowResult result;
        std::optional<std::string> level, text;
    } rows[] = {
        {ShowResult::finished, "info", "Video completed - Offer a reward to the player"},
        {ShowResult::skipped, "warning", "Video was skipped - Do NOT reward the player"},
        {ShowResult::failed, "error", "Video failed to show"},
        {static_cast<ShowResult>(7), std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        auto h = makeHarness();
        auto ads = recordingAds(*h);
        ExhibitAds::Instance(h->world().platform()).ShowPuffinRewardedAd();
        // Asserted rather than expected, since without this request there is no pending result to
        // deliver in the next step.
        ASSERT_EQ(ads->calls, std::vector<std::string>{"Puffin show rewardedVideo child"});
        // Plays the part of the network reporting how the video ended. The log is read after this,
        // so it holds what the facade made of the result.
        ads->pendingResult(row.result);
        const auto logs = h->events("log");
        if (!row.level) {
            EXPECT_TRUE(logs.empty());
            continue;
        }
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["level"], *row.level);
        EXPECT_EQ(logs[0]["text"], *row.text);
    }
}

TEST(Ads, ScriptShowOperationsLogAroundTheirRequests) {
    auto h = makeHarness();
    auto ads = recordingAds(*h);
    ads->interstitialsLoad = true;
    h->scene(0, "[" + adScript("unit-b", "unit-i") + "]");
    h->load(0);
    h->frame();
    // Drops the start-up requests, leaving those of the two sends. The logs are not cleared, so
    // the comparison below also shows that start-up logged nothing.
    ads->calls.clear();
    h->find("ads").send("ShowGannetAds");
    h->find("ads").send("ShowPloverInterstitialAd");
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"Gannet show child", "Plover showInterstitial unit-i"}));
    EXPECT_EQ(h->logs(), (std::vector<std::string>{"Show Gannet Called!", "Show Plover Interstitial Called!"}));
}

// A whole run on the networks players get: nothing is shown, every request is in the trace,
// and no setting's value reaches the trace or the log.
TEST(Ads, PlayersNetworksShowNothingAndKeepSettingsOutOfTheTrace) {
    // No recorder is connected here, so the facade keeps the networks it has by default.
    auto h = makeHarness();
    // Each value carries its own key, so a leak found in the trace names the setting it came from.
    for (auto key : {"PuffinGameId", "GannetAppId", "GannetAppSignature", "analyticsGameKey", "analyticsSecretKey",
                     "PloverBannerID", "PloverInterstitialID"})
        h->engine().settings().set(key, std::string("SECRET-") + key);
    // The scene gives no identifiers of its own, so the marked values from the settings are the
    // ones passed to the networks.
    h->scene(1, "[" + adScript("", "") + "," + kSelection + "]");
    h->scene(4, kFinale);
    h->load(1);
    h->frame();
    h->find("selectionScene").send("charater1Action");
    h->frame();
    h->load(4);
    h->frame();

    std::vector<std::string> ops;
    for (const auto& e : h->events("ad")) ops.push_back(e["network"].get<std::string>() + " " + e["op"].get<std::string>());
    // The first seven entries are the start-up. The interstitial did not load, so the selection
    // asks whether a video is ready; the aeroplane button then adds a create and a load, and the
    // finale the last entry.
    EXPECT_EQ(ops, (std::vector<std::string>{
                       "Gannet cacheInterstitial: not loaded",
                       "Plover createBanner",
                       "Plover loadBanner: no ads on this build",
                       "Plover showBanner: nothing to show",
                       "Plover createInterstitial",
                       "Plover loadInterstitial: not loaded",
                       "Puffin initialize",
                       "Puffin isReady video: not ready",
                       "Plover createInterstitial",
                       "Plover loadInterstitial: not loaded",
                       "Gannet showInterstitial: not loaded",
                   }));
    // Searches the complete trace, not just the ad events, so log lines and component events are
    // covered as well.
    for (const auto& e : h->trace()) EXPECT_EQ(e.dump().find("SECRET"), std::string::npos) << e.dump();
}

TEST(Analytics, StartAndCompletionOfPlayGoToTheTraceAndTheLocalFile) {
    auto h = makeHarness();
    h->scene(1, "[" + kSelection + "]");
    h->scene(4, kFinale);
    h->load(1);
    h->frame();
    h->load(4);
    h->frame();

    std::vector<std::string> events;
    for (const auto& e : h->events("analytics"))
        events.push_back(e["op"].get<std::string>() + " " + e["status"].get<std::string>() + " " +
                         e["name"].get<std::string>() + " " + e["score"].dump());
    // The first entry has two spaces before null because its name is empty. Entering the selection
    // starts the play, and the finale completes it with a score of 1.
    EXPECT_EQ(events, (std::vector<std::string>{"initialize no keys  null", "progression start game null",
                                                "progression complete game 1"}));

    // Read while the engine is still alive, so each line must have been written out by now. The
    // initialize event is in the trace but not in this file.
    std::ifstream file(h->dataDir() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"event":"progression","status":"start","name":"game","score":null})",
                         R"({"event":"progression","status":"complete","name":"game","score":1})",
                     }));
}

// The button is a child of the group, so switching off buttons hides it too.
const std::string kCaptureScene = R"([
    {"name": "capture", "components": [{"type": "CaptureScrn"}]},
    {"name": "buttons", "children": [{"name": "homeBtn", "sprite": {"collection": "test", "frame": "box"}}]}
])";

TEST(Capture, HidesTheButtonsAndAsksForTheScreenshot) {
    auto h = makeHarness();
    h->scene(0, kCaptureScene);
    h->load(0);
    h->frame();
    h->find("capture").send("CaptureButtonUp");
    // No frame has run since the send, so the group is hidden within the call, ahead of the
    // drawing that the capture needs.
    EXPECT_FALSE(h->find("buttons").active());
    EXPECT_EQ(h->logs(), (std::vector<std::string>{"hello", "Inside the capture screen",
                                                   "Application Data-->" + h->dataDir().string()}));
    h->frame();  // the headless backend draws nothing, so the engine reports the capture failed
    // Guards the call to back() below: three lines came from the button, and the fourth is the
    // failure, which names the file.
    ASSERT_EQ(h->logs().size(), 4u);
    EXPECT_NE(h->logs().back().find("screenshot.png"), std::string::npos);

    h->clearTrace();
    h->find("capture").send("enableButtons");
    EXPECT_TRUE(h->find("buttons").active());
    EXPECT_EQ(h->logs(), std::vector<std::string>{"btn visible"});
}

TEST(Capture, WithoutTheButtonsGroupNothingIsCaptured) {
    auto h = makeHarness();
    h->scene(0, R"([{"name": "capture", "components": [{"type": "CaptureScrn"}]}])");
    h->load(0);
    h->frame();
    h->clearTrace();
    h->find("capture").send("CaptureButtonUp");
    h->frame();
    // The trace was cleared before the send, so hello comes from CaptureButtonUp itself. The later
    // lines are missing because the method stops with one fault when it finds no group.
    EXPECT_EQ(h->logs(), std::vector<std::string>{"hello"});
    EXPECT_EQ(h->faults().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(h->dataDir() / "screenshot.png"));
}

TEST(Capture, InstanceIsOneUnattachedComponentPerEngine) {
    const auto a = test::startGame();
    auto& first = game::CaptureScrn::Instance(a->world().platform());
    EXPECT_EQ(&first, &game::CaptureScrn::Instance(a->world().platform()));
    EXPECT_FALSE(first.attached());
    // The first engine stays alive, so the two addresses belong to objects that exist at the same
    // time and cannot match by reuse.
    const auto b = test::startGame();
    EXPECT_NE(&first, &game::CaptureScrn::Instance(b->world().platform()));
    b->frame();
    EXPECT_EQ(&first, &game::CaptureScrn::Instance(a->world().platform())) << "driving another engine changes nothing";
}

}  // namespace
