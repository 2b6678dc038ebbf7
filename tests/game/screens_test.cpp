// The title, selection, instruction and finale screens, driven frame by frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/screens/store_links.hpp"
#include "game/services/exhibit_ads.hpp"
#include "game/state/game_manager.hpp"
#include "support/started_game.hpp"

namespace {

using test::Harness;
using test::Json;

// Scenes 0 to 4 start out as empty object lists, so that any button has a scene to load. A test
// replaces the ones it needs before calling `load`.
std::unique_ptr<Harness> makeHarness(const std::string& platform = "Android") {
    auto h = test::startGame({.platform = platform});
    for (int i = 0; i <= 4; ++i) h->scene(i, "[]");
    return h;
}

// A tappable box that sends `method` to the controller object.
std::string buttonObject(const std::string& name, const std::string& controller, const std::string& method,
                         float x, float y) {
    // The arguments are pasted into the JSON without escaping, so they must not contain quotes.
    // `controller` and `method` are looked up by text and have to match the component's spelling
    // exactly.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "sprite": {"collection": "test", "frame": "small"}, "button": {"target": ")" + controller +
           R"(", "method": ")" + method + R"("}})";
}

// The buttons wait below at y -6 and the title above at y 6, the places from which the screen
// moves them in. Both particle systems are authored as playing, so that the stop at the start of
// the screen becomes visible.
const std::string kTitle = R"([
    {"name": "MainMenu", "components": [{"type": "MainMenu"}]},
    {"name": "mainMenuparticles", "particles": {"order": 5, "playing": true}},
    {"name": "mainMenuparticles2", "particles": {"order": 5, "playing": true}},
    )" + buttonObject("playBtn", "MainMenu", "playButtonAction", -3, -6) + "," +
                           buttonObject("MoreGameBtn", "MainMenu", "moreGameAction", 0, -6) + "," +
                           buttonObject("rateBtn", "MainMenu", "rateGameAction", 3, -6) + R"(,
    {"name": "titile", "position": [0, 6, 0]}
])";

// The two aeroplane buttons and the back button all report to the one controller object. The
// method names are part of the contract, spelling included.
const std::string kSelection = R"([
    {"name": "selectionScene", "components": [{"type": "selectionScene"}]},
    {"name": "dialogeoiImage", "position": [0, 6, 0]},
    )" + buttonObject("char1", "selectionScene", "charater1Action", -3, 0) + "," +
                               buttonObject("char2", "selectionScene", "charcater2Action", 3, 0) + "," +
                               buttonObject("backBTN", "selectionScene", "backBTNAction", -4, 2.5f) + R"(,
    {"name": "endSound", "audio": {"clip": "beep"}}
])";

// `nextBtn` is a plain object without a sprite or a button, which is enough to watch its tweens;
// navigation tests call the controller's methods directly.
const std::string kInstruction = R"([
    {"name": "InstructionScene", "components": [{"type": "InstructionScene"}]},
    {"name": "dialogeoiImage", "position": [0, 6, 0]},
    {"name": "nextBtn", "position": [0, -6, 0]}
])";

// Two complete aeroplanes: `wheel1` to `wheel3` go with `char1`, and `wheel11`, `wheel21` and
// `wheel31` with `char2`. The authored frames 6, 8 and 26 differ from those the tests choose, so
// an aeroplane that was left alone can be told from one that was dressed.
const std::string kFinale = R"([
    {"name": "LastScene", "components": [{"type": "LastScene"}]},
    {"name": "particles", "particles": {"order": 5}},
    {"name": "char1", "position": [-9, 0, 0], "sprite": {"collection": "repair", "frame": "body6"}},
    {"name": "char2", "position": [9, 0, 0], "sprite": {"collection": "repair", "frame": "body26"}},
    {"name": "Aeroplanetail", "sprite": {"collection": "repair", "frame": "tail8"}},
    {"name": "Aeroplanetail1", "sprite": {"collection": "repair", "frame": "tail26"}},
    {"name": "wheel1"}, {"name": "wheel2"}, {"name": "wheel3"},
    {"name": "wheel11"}, {"name": "wheel21"}, {"name": "wheel31"},
    {"name": "unbelievable", "audio": {"clip": "tone"}}
])";

// The time of the first trace event of `ev` matching every given key.
std::optional<double> firstAt(const Harness& h, std::string_view ev, const Json& match) {
    // Events are scanned in trace order and the first match wins. Keys that an event has beyond
    // those in `match` are ignored, and an empty `match` accepts the first event of that name.
    for (const auto& e : h.events(ev)) {
        bool all = true;
        // The key is looked up only after `contains` has confirmed it, so an event without that
        // key simply does not match.
        for (auto& [k, v] : match.items()) all = all && e.contains(k) && e[k] == v;
        if (all) return e["t"].get<double>();
    }
    return std::nullopt;
}

// The result is empty while the tween is unfinished. For a tween that swings back and forth
// without end it stays empty, which is how the tests recognise the pulses.
std::optional<double> completed(const Harness& h, const std::string& object, const std::string& kind) {
    return firstAt(h, "tween", {{"object", object}, {"kind", kind}, {"op", "complete"}});
}

TEST(TitleScreen, ButtonsAndTitleArriveThenPulseWithTheParticles) {
    auto h = makeHarness();
    h->scene(0, kTitle);
    // Leftovers of an earlier game are put into the shared state before the load, to show that the
    // title screen resets them.
    game::GameManager::Instance(h->world().platform()).screwCount = 4;
    game::GameManager::Instance(h->world().platform()).isScrewTightning = true;
    h->load(0);
    h->frame();
    EXPECT_EQ(h->world().find("mainMenuparticles").particles().sortingOrder(), 30);
    EXPECT_FALSE(h->world().find("mainMenuparticles2").particles().isPlaying());
    EXPECT_EQ(game::GameManager::Instance(h->world().platform()).screwCount, 0);
    EXPECT_FALSE(game::GameManager::Instance(h->world().platform()).isScrewTightning);

    h->seconds(3);
    // The arrivals are staggered. The last button is in at 1.8 s, which is when `showPlayBtn`
    // runs, and the title's arrival at 2.0 s brings `playBtnAnim`.
    EXPECT_EQ(completed(*h, "playBtn", "moveTo"), 1.4);
    EXPECT_EQ(completed(*h, "MoreGameBtn", "moveTo"), 1.7);
    EXPECT_EQ(completed(*h, "rateBtn", "moveTo"), 1.8);
    EXPECT_EQ(completed(*h, "titile", "moveTo"), 2.0);
    EXPECT_EQ(firstAt(*h, "call", {{"method", "showPlayBtn"}}), 1.8);
    EXPECT_EQ(firstAt(*h, "call", {{"method", "playBtnAnim"}}), 2.0);
    // Authored to play, stopped as the screen starts, played again once the buttons are in.
    std::vector<double> plays;
    // The trace is not cleared after the load, so the play that comes from the authored setting at
    // 0.0 is counted as well.
    for (const auto& e : h->events("particles"))
        if (e["object"] == "mainMenuparticles2" && e["op"] == "play") plays.push_back(e["t"].get<double>());
    EXPECT_EQ(plays, (std::vector<double>{0.0, 1.8}));
    // The button has come up from y -6, and the title down from y 6.
    EXPECT_FLOAT_EQ(h->find("playBtn").position().y, -2.3f);
    EXPECT_NEAR(h->find("titile").position().y, 0.07214993f, 1e-6);
    // The pulses run back and forth for good.
    EXPECT_FALSE(completed(*h, "rateBtn", "scaleTo"));
    EXPECT_FALSE(completed(*h, "titile", "scaleTo"));
}

TEST(TitleScreen, PulsesAreLinearHalfSecondSwingsInWidth) {
    auto h = makeHarness();
    h->scene(0, kTitle);
    h->load(0);
    // `seconds` leaves the frame that falls on the end time still to run, which is why one more
    // frame follows. The swing goes from 1 to 1.1 in 0.5 s, so after 0.25 s the width is 1.05.
    h->seconds(1.8 + 0.25);  // half way through the rate button's first swing
    h->frame();              // the frame at that time
    EXPECT_NEAR(h->find("rateBtn").localScale().x, 1.05f, 1e-4);
    // The pulse changes the width alone; the height stays at 1.
    EXPECT_FLOAT_EQ(h->find("rateBtn").localScale().y, 1.0f);
    h->seconds(0.25);
    EXPECT_NEAR(h->find("rateBtn").localScale().x, 1.1f, 1e-4);
    // The title narrows towards 0.9: 0.3 s is 60 percent of the 0.5 s swing, and 1 - 0.6 * 0.1 =
    // 0.94.
    EXPECT_NEAR(h->find("titile").localScale().x, 0.94f, 1e-4);  // 0.3 s into the swing it began at 2.0 s
}

// Three things have to come together: the platform, the title scene and the held key. The rows
// that do not quit each lack one of them.
TEST(TitleScreen, HeldBackKeyQuitsOnlyOnAndroidOrInABrowserFromTheTitle) {
    struct Row {
        const char* platform;
        int scene;
        bool held;
        bool quits;
    } rows[] = {
        {"Android", 0, true, true},
        {"Android", 0, false, false},
        {"Linux", 0, true, false},
        {"Android", 1, true, false},
        {"Web", 0, true, true},
        {"Web", 0, false, false},
        {"Web", 1, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.platform) + " scene " + std::to_string(row.scene) + (row.held ? " held" : ""));
        auto h = makeHarness(row.platform);
        h->scene(0, kTitle);
        h->scene(1, kSelection);
        h->load(row.scene);
        // The screen runs a few frames first, so that the key is the only thing that changes
        // before the frame under test.
        h->frames(3);
        h->engine().setKeyHeld(sky::Key::escape, row.held);
        h->frame();
        // Quitting shows up both in the trace and as a request on the engine, and the log line
        // appears only together with them.
        EXPECT_EQ(!h->events("quit").empty(), row.quits);
        EXPECT_EQ(h->engine().quitRequested(), row.quits);
        const auto logs = h->logs();
        EXPECT_EQ(std::ranges::count(logs, std::string("back button pressed")) > 0, row.quits);
    }
}

TEST(Navigation, EveryButtonLoadsItsScene) {
    // The aeroplanes lead to different scenes: the first button opens scene 3 and the second scene
    // 2. `chosen` is 1 wherever no choice is made, because that is the value the state starts
    // with.
    struct Row {
        int scene;
        const char* controller;
        const char* method;
        std::optional<std::string> logged;
        int loads;
        int chosen;  // GameManager.i_selectedChar afterwards
    } rows[] = {
        {0, "MainMenu", "playButtonAction", "Play Button Press", 1, 1},
        {1, "selectionScene", "charater1Action", "character1 button pressed", 3, 1},
        {1, "selectionScene", "charcater2Action", "character2 button pressed", 2, 2},
        {1, "selectionScene", "backBTNAction", "selection back button", 0, 1},
        {2, "InstructionScene", "nextBtnAction", std::nullopt, 3, 1},
        {2, "InstructionScene", "backBTNAction", std::nullopt, 1, 1},
        {4, "LastScene", "homeBtnAction", std::nullopt, 0, 1},
        {4, "LastScene", "replayBtnAction", std::nullopt, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.method);
        auto h = makeHarness();
        h->scene(0, kTitle);
        h->scene(1, kSelection);
        h->scene(2, kInstruction);
        h->scene(4, kFinale);
        h->load(row.scene);
        h->frame();
        // Without this, log lines from the start of the screen could stand in front of the
        // button's own, which has to come first below.
        h->clearTrace();
        // The message goes straight to the controller, past the button, so neither the entry
        // animations nor a disabled button can get in the way.
        h->find(row.controller).send(row.method);
        // The checks on the new scene are made only after one further frame.
        h->frame();
        EXPECT_EQ(h->world().sceneIndex(), row.loads);
        EXPECT_EQ(game::GameManager::Instance(h->world().platform()).i_selectedChar, row.chosen);
        const auto logs = h->logs();
        if (row.logged) EXPECT_EQ(logs.front(), *row.logged);
        else EXPECT_TRUE(logs.empty());
        EXPECT_TRUE(h->faults().empty());
    }
}

// The sound belongs to an object of the selection scene, so it has to outlive that scene to be
// heard in the next one.
TEST(Navigation, ChoosingAnAeroplaneIsHeardInItsRepairSceneWithoutDelayingIt) {
    auto h = makeHarness();
    h->scene(1, kSelection);
    h->load(1);
    h->frame();
    h->clearTrace();
    h->tap("char2");  // within the first 0.4 s the buttons keep their authored state
    // The tap alone completes the change of scene, so the sound does not hold it back.
    EXPECT_EQ(h->world().sceneIndex(), 2);
    EXPECT_EQ(h->world().soundsPlayingOn(), std::vector<std::string>{"endSound"});
    h->seconds(0.4);  // "beep" lasts 0.5 s
    EXPECT_EQ(h->world().soundsPlayingOn(), std::vector<std::string>{"endSound"});
    // The total is now 0.6 s, beyond the clip's 0.5 s, so the sound has run out by itself.
    h->seconds(0.2);
    EXPECT_TRUE(h->world().soundsPlayingOn().empty());
    const auto& trace = h->trace();
    const auto sound = std::ranges::find_if(trace, [](const Json& e) { return e["ev"] == "audio" && e["object"] == "endSound"; });
    const auto load = std::ranges::find_if(trace, [](const Json& e) { return e["ev"] == "scene"; });
    ASSERT_NE(sound, trace.end());
    ASSERT_NE(load, trace.end());
    EXPECT_EQ((*sound)["op"], "play");
    // Sound and load fall in the same frame, and the sound is recorded first: it has to start
    // while its scene is still there.
    EXPECT_EQ((*sound)["f"], (*load)["f"]);
    EXPECT_LT(sound - trace.begin(), load - trace.begin());
    EXPECT_EQ((*load)["index"], 2);
    // Neither the change of scene nor the clip's natural end appears as a stop; such an entry
    // would mean the sound was cut off.
    for (const auto& e : h->events("audio")) EXPECT_NE(e["op"], "stop") << e.dump();
}

// The dialog comes first, the aeroplane buttons grow from 3.4 s and move from 4.5 s, and they can
// be used from 5.9 s, when the last move ends. The aeroplane buttons are disabled at 0.4 s, so
// before that they still react.
TEST(SelectionScreen, TimelineFromDialogToEnabledButtons) {
    auto h = makeHarness();
    h->scene(1, kSelection);
    h->load(1);
    h->seconds(6.5);
    EXPECT_EQ(completed(*h, "dialogeoiImage", "moveTo"), 1.1);
    EXPECT_EQ(firstAt(*h, "button", {{"object", "char1"}, {"enabled", false}}), 0.4);
    EXPECT_EQ(firstAt(*h, "button", {{"object", "char2"}, {"enabled", false}}), 0.4);
    EXPECT_EQ(firstAt(*h, "log", {{"text", "showButtons Action"}}), 3.4);
    EXPECT_EQ(firstAt(*h, "tween", {{"object", "char1"}, {"kind", "scaleTo"}, {"op", "start"}}), 3.4);
    EXPECT_EQ(firstAt(*h, "tween", {{"object", "char1"}, {"kind", "moveTo"}, {"op", "start"}}), 4.5);
    EXPECT_EQ(completed(*h, "char1", "moveTo"), 5.5);
    EXPECT_EQ(completed(*h, "backBTN", "moveTo"), 5.9);
    EXPECT_EQ(completed(*h, "char2", "moveTo"), 5.9);
    EXPECT_EQ(firstAt(*h, "button", {{"object", "char1"}, {"enabled", true}}), 5.9);
    EXPECT_EQ(firstAt(*h, "button", {{"object", "char2"}, {"enabled", true}}), 5.9);
    // The back button gets no enable or disable event at all, so it can be used during the whole
    // entry.
    EXPECT_FALSE(firstAt(*h, "button", {{"object", "backBTN"}}));
    EXPECT_FLOAT_EQ(h->find("dialogeoiImage").localPosition().y, -0.5370097f);
    EXPECT_FLOAT_EQ(h->find("char2").localPosition().x, 1.471936f);
    EXPECT_FLOAT_EQ(h->find("backBTN").localPosition().x, -4.08f);
}

TEST(SelectionScreen, AeroplaneButtonsDoNothingWhileHeldOff) {
    auto h = makeHarness();
    h->scene(1, kSelection);
    h->load(1);
    // One second lies between the disabling at 0.4 s and the enabling at 5.9 s, so this tap must
    // be ignored.
    h->seconds(1);
    h->tap("char1");
    h->frame();
    EXPECT_EQ(h->world().sceneIndex(), 1);
    // The clock is now past 6 s and the buttons are back on, so the same tap loads the scene of
    // the first aeroplane.
    h->seconds(5);
    h->tap("char1");
    EXPECT_EQ(h->world().sceneIndex(), 3);
}

// `showButtons` runs in the frame in which the dialog arrives, at 1.1 s, and the next button needs
// another 1.1 s to come up.
TEST(InstructionScreen, DialogThenNextButton) {
    auto h = makeHarness();
    h->scene(2, kInstruction);
    h->load(2);
    h->seconds(2.5);
    EXPECT_EQ(completed(*h, "dialogeoiImage", "moveTo"), 1.1);
    EXPECT_EQ(firstAt(*h, "call", {{"method", "showButtons"}}), 1.1);
    EXPECT_EQ(completed(*h, "nextBtn", "moveTo"), 2.2);
    EXPECT_FLOAT_EQ(h->find("nextBtn").localPosition().y, -2.586389f);
    EXPECT_FALSE(completed(*h, "nextBtn", "scaleTo"));
}

TEST(Finale, ShowsTheChosenAeroplaneInItsColourAndTail) {
    // `cycle` picks the body frame and `seat` the tail frame: 24 and 22 give "body24" and
    // "tail22". The last row shows that a choice of 5 is treated like 2, as the second aeroplane.
    struct Row {
        int chosen, cycle, seat;
        const char *body, *tail, *otherBody, *otherTail, *wheel, *otherWheel, *bodyFrame, *tailFrame;
    } rows[] = {
        {1, 1, 1, "char1", "Aeroplanetail", "char2", "Aeroplanetail1", "wheel2", "wheel21", "body1", "tail1"},
        {2, 24, 22, "char2", "Aeroplanetail1", "char1", "Aeroplanetail", "wheel21", "wheel2", "body24", "tail22"},
        {5, 3, 5, "char2", "Aeroplanetail1", "char1", "Aeroplanetail", "wheel31", "wheel3", "body3", "tail5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        auto h = makeHarness();
        h->scene(4, kFinale);
        // The choice has to be in the shared state before the load, because the screen dresses the
        // aeroplane from it as it starts.
        auto& state = game::GameManager::Instance(h->world().platform());
        state.i_selectedChar = row.chosen;
        state.selectedCycle = row.cycle;
        state.selectedSeat = row.seat;
        h->load(4);
        h->seconds(1);
        EXPECT_EQ(h->find(row.body).sprite().frame(), row.bodyFrame);
        EXPECT_EQ(h->find(row.tail).sprite().frame(), row.tailFrame);
        // The aeroplane that was not chosen must keep its authored frames, stand still and have no
        // tween on its body.
        const std::string untouchedBody = row.chosen == 1 ? "body26" : "body6";
        EXPECT_EQ(h->find(row.otherBody).sprite().frame(), untouchedBody);
        EXPECT_EQ(h->find(row.otherTail).sprite().frame(), row.chosen == 1 ? "tail26" : "tail8");
        // The wheels turn 205 degrees a second; the tolerance allows for the exact frame on which
        // the angle is read.
        EXPECT_NEAR(h->find(row.wheel).rotation().z, 205, 4);
        EXPECT_FLOAT_EQ(h->find(row.otherWheel).rotation().z, 0);
        EXPECT_FALSE(firstAt(*h, "tween", {{"object", row.otherBody}}));
        EXPECT_TRUE(h->faults().empty());
    }
}

// The body's arrival drives the ending: its move completes at 4.3 s, and in that same frame
// `CallBack` runs and the wheels' turning is stopped.
TEST(Finale, BodyArrivesAt4_3AndTheWheelsStandStill) {
    auto h = makeHarness();
    h->scene(4, kFinale);
    h->load(4);
    h->seconds(4.3);
    // The frame at the end time has not run yet after `seconds`, and the arrival happens in it.
    h->frame();  // the frame at 4.3 s
    EXPECT_EQ(firstAt(*h, "audio", {{"object", "unbelievable"}, {"op", "play"}}), 0.6);
    EXPECT_FLOAT_EQ(h->find("particles").particles().sortingOrder(), 30);
    EXPECT_EQ(completed(*h, "char1", "moveTo"), 4.3);
    EXPECT_EQ(firstAt(*h, "call", {{"method", "CallBack"}}), 4.3);
    for (auto wheel : {"wheel1", "wheel2", "wheel3"})
        EXPECT_EQ(firstAt(*h, "tween", {{"object", wheel}, {"kind", "rotateBy"}, {"op", "stop"}}), 4.3) << wheel;
    EXPECT_NEAR(h->find("char1").localPosition().x, -0.1475428f, 1e-6);
    EXPECT_NEAR(h->find("char1").localPosition().y, -0.1283064f, 1e-6);

    const float stoppedAt = h->find("wheel1").rotation().z;
    // The angle counts on past full turns instead of wrapping at 360: 205 * 4.3 is about 881
    // degrees.
    EXPECT_NEAR(stoppedAt, 205 * 4.3, 8);
    // A further second without any change shows that the wheels have stopped for good and not
    // merely paused for a frame.
    h->seconds(1);
    EXPECT_FLOAT_EQ(h->find("wheel1").rotation().z, stoppedAt);
}

// With the grown-ups' door switched off (setting `parentalGate`), the title's buttons open the
// store pages at once, as they always did.
TEST(StoreLinks, PagesComeFromTheStoreAddressSetting) {
    // An empty `storeUrl` leaves the setting unset, and an empty `opened` means that no page may
    // open. The scheme must be http or https in either case of letters, and a closing slash is not
    // doubled. The host is judged without user name, port, letter case or final dot, so a reserved
    // ending counts there and not in the path or the user name.
    struct Row {
        std::optional<std::string> storeUrl;
        const char* method;
        std::optional<std::string> opened;
    } rows[] = {
        {"https://store.example", "moreGameAction", "https://store.example/store/apps/developer?id=Tinkerloft"},
        {"https://store.example/", "rateGameAction",
         "https://store.example/store/apps/details?id=com.tinkerloft.skywrench"},
        {"HTTP://store.example", "rateGameAction", "HTTP://store.example/store/apps/details?id=com.tinkerloft.skywrench"},
        {std::nullopt, "moreGameAction", std::nullopt},
        {"ftp://store.example", "rateGameAction", std::nullopt},
        {"javascript:alert(1)", "moreGameAction", std::nullopt},
        {"https://", "moreGameAction", std::nullopt},
        // The shipped placeholder, and the same name however it is written.
        {"https://store.example.invalid", "moreGameAction", std::nullopt},
        {"HTTPS://Store.Example.INVALID./", "rateGameAction", std::nullopt},
        {"https://user@store.invalid:443/apps", "rateGameAction", std::nullopt},
        {"https://invalid", "moreGameAction", std::nullopt},
        // Only the host decides: ".invalid" elsewhere is an ordinary address.
        {"https://shop.invalid.example/p.invalid", "moreGameAction",
         "https://shop.invalid.example/p.invalid/store/apps/developer?id=Tinkerloft"},
        {"https://invalid.example@store.example", "moreGameAction",
         "https://invalid.example@store.example/store/apps/developer?id=Tinkerloft"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.storeUrl.value_or("(none)") + " " + row.method);
        auto h = makeHarness();
        // The door would otherwise stand between the button and the page, and no address would be
        // opened at once.
        h->engine().settings().set("parentalGate", "false");
        if (row.storeUrl) h->engine().settings().set("storeUrl", *row.storeUrl);
        h->scene(0, kTitle);
        h->load(0);
        h->frame();
        // Sent to the controller directly, so the address check is exercised even for settings
        // under which the title hides its store buttons.
        h->find("MainMenu").send(row.method);
        const auto urls = h->events("url");
        if (row.opened) {
            ASSERT_EQ(urls.size(), 1u);
            EXPECT_EQ(urls[0]["url"], *row.opened);
        } else {
            EXPECT_TRUE(urls.empty());
            // A refused address is not dropped silently; something is logged in its place.
            EXPECT_FALSE(h->logs().empty());
        }
        const auto logs = h->logs();
        // The line is written for each press of the more-games button, whether or not a page
        // opens, and not for the rate button.
        EXPECT_EQ(std::ranges::count(logs, std::string("More Button press")),
                  std::string_view(row.method) == "moreGameAction" ? 1 : 0);
    }
}

// A build with no store configured shows no store buttons: a grown-up who passed the door would
// reach a browser error. Play stays.
TEST(StoreLinks, TitleShowsStoreButtonsOnlyForARealStore) {
    struct Row {
        std::optional<std::string> storeUrl;
        bool shown;
    } rows[] = {
        {"https://store.example", true},
        {"https://store.example.invalid", false},
        {"not an address", false},
        {std::nullopt, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.storeUrl.value_or("(none)"));
        auto h = makeHarness();
        h->engine().settings().set("parentalGate", "false");
        if (row.storeUrl) h->engine().settings().set("storeUrl", *row.storeUrl);
        h->scene(0, kTitle);
        h->load(0);
        // Three seconds take the screen past the last button's arrival at 1.8 s, so the tap below
        // meets the buttons at rest.
        h->seconds(3);
        EXPECT_TRUE(h->find("playBtn").activeInHierarchy());
        EXPECT_EQ(h->find("MoreGameBtn").activeInHierarchy(), row.shown);
        EXPECT_EQ(h->find("rateBtn").activeInHierarchy(), row.shown);
        // A tap where a hidden button was opens nothing.
        h->press(h->find("MoreGameBtn").position());
        h->release();
        EXPECT_EQ(h->events("url").size(), row.shown ? 1u : 0u);
    }
}

// The identifier has to remain a single query value, so characters that would start a new path
// segment, parameter or fragment are escaped. The dots stay, but without plain slashes around them
// they have no meaning as a path.
TEST(StoreLinks, AppIdentifierCannotChangeTheAddress) {
    EXPECT_EQ(game::appPage("https://store.example", "com.x/../evil?a=1#frag@host name"),
              "https://store.example/store/apps/details?id=com.x%2F..%2Fevil%3Fa%3D1%23frag%40host%20name");
    // Letters, digits and the marks - _ . ~ pass through unchanged.
    EXPECT_EQ(game::percentEncoded("A-z_0.9~"), "A-z_0.9~");
    // Encoding goes byte by byte with capital hex digits, so a letter of two UTF-8 bytes becomes
    // two escapes.
    EXPECT_EQ(game::percentEncoded("\xC3\xA9&+"), "%C3%A9%26%2B");
}

}  // namespace
