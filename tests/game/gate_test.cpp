// The grown-ups' door on the real title scene, driven with the finger only: a grown-up passes
// it and the right page opens; a wrong answer, the time-out, the close key and a tap beside
// the keys open nothing; the hold is timed on the clock a person feels; the corner's switches
// and the build's version behind it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "backends/headless/headless_backend.hpp"
#include "game/gestures/tool_gestures.hpp"
#include "game/repair/treatmentScene.hpp"
#include "game/screens/gate_questions.hpp"
#include "game/screens/version_glyphs.hpp"
#include "game/services/exhibit_ads.hpp"
#include "game/state/game_manager.hpp"
#include "support/scripted_clock.hpp"
#include "support/started_game.hpp"

namespace {

using test::Harness;
using test::Json;

constexpr const char* kStore = "https://store.example";
const std::string kDeveloperPage = std::string(kStore) + "/store/apps/developer?id=Tinkerloft";
const std::string kAppPage = std::string(kStore) + "/store/apps/details?id=com.tinkerloft.skywrench";

std::unique_ptr<Harness> title() {
    auto h = test::startGame({.content = test::realContent()});
    h->engine().settings().set("storeUrl", kStore);
    h->load(0);
    h->seconds(2.5);  // the buttons have arrived
    return h;
}

// What the dialog asks, read off the picture it shows, as a grown-up reads it.
int answerShown(Harness& h) {
    const std::string frame = h.find("gateQuestion").sprite().frame();
    for (const auto& q : game::kGateQuestions)
        if (q.frame == frame) return q.answer;
    ADD_FAILURE() << "no sum has the picture " << frame;
    return 0;
}

// The answer's digits, first first.
std::vector<int> digitsShown(Harness& h) {
    const std::string text = std::to_string(answerShown(h));
    std::vector<int> out;
    for (char c : text) out.push_back(c - '0');
    return out;
}

void typeDigit(Harness& h, int digit) { h.tap("gateKey" + std::to_string(digit)); }
void typeDigits(Harness& h, std::size_t count) {
    const std::vector<int> digits = digitsShown(h);
    for (std::size_t i = 0; i < count; ++i) typeDigit(h, digits[i]);
}
void typeAnswer(Harness& h) { typeDigits(h, game::kGateAnswerDigits); }
void holdTick(Harness& h, double seconds) {
    h.press("gateHoldBtn");
    h.seconds(seconds);
    h.release();
}

std::vector<std::string> gateOps(const Harness& h) {
    std::vector<std::string> out;
// GCC 12 takes the literal put in front of a temporary string for a copy that may overlap
// itself and warns under -Wrestrict at -O2; the copy is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    for (const auto& e : h.events("gate")) out.push_back(e["op"].get<std::string>() + " " + e["door"].get<std::string>() + (e.contains("reason") ? " " + e["reason"].get<std::string>() : ""));
#pragma GCC diagnostic pop
    return out;
}

bool gateShown(Harness& h) { return h.find("parentalGate").activeInHierarchy(); }

}  // namespace

TEST(ParentalGate, AGrownUpPassesAndTheRightPageOpens) {
    struct Row {
        const char* button;
        const char* door;
        std::string url;
        long moreLogs;
    } rows[] = {{"MoreGameBtn", "moreGames", kDeveloperPage, 1}, {"rateBtn", "rate", kAppPage, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        auto h = title();
        h->tap(row.button);
        ASSERT_TRUE(gateShown(*h));
        EXPECT_EQ(gateOps(*h), std::vector<std::string>{std::string("open ") + row.door});
        typeAnswer(*h);
        // Not yet: the tick must be held for the whole two seconds.
        h->press("gateHoldBtn");
        h->seconds(1.9);
        EXPECT_TRUE(h->events("url").empty());
        EXPECT_EQ(std::ranges::count(h->logs(), std::string("More Button press")), 0) << "the log line comes with the page";
        h->seconds(0.2);
        h->release();
        const auto urls = h->events("url");
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0]["url"], row.url);
        EXPECT_EQ(std::ranges::count(h->logs(), std::string("More Button press")), row.moreLogs);
        EXPECT_EQ(gateOps(*h).back(), std::string("passed ") + row.door);
        EXPECT_FALSE(gateShown(*h));
    }
}

TEST(ParentalGate, LettingGoOfTheTickEarlyIsASlipNotAnAnswer) {
    auto h = title();
    h->tap("MoreGameBtn");
    typeAnswer(*h);
    holdTick(*h, 1.0);
    EXPECT_TRUE(gateShown(*h));
    EXPECT_EQ(h->find("gateHoldFill").localScale().x, 0) << "the progress starts again";
    EXPECT_EQ(gateOps(*h), std::vector<std::string>{"open moreGames"});
    // Sliding off the key lets go as well.
    h->press("gateHoldBtn");
    h->seconds(0.5);
    h->move({0, 0, 0});
    h->seconds(2.0);
    h->release();
    EXPECT_TRUE(h->events("url").empty());
    holdTick(*h, 2.1);
    EXPECT_EQ(h->events("url").size(), 1u);
}

TEST(ParentalGate, AWrongAnswerTheTimeOutTheCloseKeyAndATapBesideOpenNothing) {
    struct Row {
        const char* name;
        std::function<void(Harness&)> act;
        const char* reason;
        double closesWithin;  // seconds after the act
    } rows[] = {
        {"wrong first digit", [](Harness& h) { typeDigit(h, (digitsShown(h)[0] + 1) % 10); }, "wrong", 1.6},
        {"wrong last digit",
         [](Harness& h) {
             typeDigits(h, 3);
             typeDigit(h, (digitsShown(h)[3] + 5) % 10);
         },
         "wrong", 1.6},
        // The way random mashing once got through: one place tapped twice typed a repeated digit.
        {"a double tap on the right first key",
         [](Harness& h) {
             typeDigit(h, digitsShown(h)[0]);
             typeDigit(h, digitsShown(h)[0]);
         },
         "wrong", 1.6},
        {"the tick before the answer", [](Harness& h) { holdTick(h, 2.5); }, "wrong", 0.1},
        {"the tick held before the last digit", [](Harness& h) { typeDigits(h, 3); holdTick(h, 2.5); }, "wrong", 0.1},
        {"a fifth digit", [](Harness& h) { typeAnswer(h); typeDigit(h, 0); }, "wrong", 1.6},
        // On the panel, between the keys and below the question.
        {"a tap beside the keys",
         [](Harness& h) {
             h.press(sky::Vec3{-3.2f, 1.0f, 0});
             h.release();
         },
         "beside", 1.6},
        {"a tap beside the keys once the answer is whole",
         [](Harness& h) {
             typeAnswer(h);
             h.press(sky::Vec3{2.85f, 0.6f, 0});
             h.release();
         },
         "beside", 1.6},
        {"the close key", [](Harness& h) { h.tap("gateCloseBtn"); }, "closed", 0},
        // Under the dimmed backdrop, away from the panel.
        {"a tap beside the dialog",
         [](Harness& h) {
             h.press(sky::Vec3{-4.9f, -2.8f, 0});
             h.release();
         },
         "closed", 0},
        {"no answer", [](Harness& h) { h.seconds(19.5); }, "timeout", 0.6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto h = title();
        h->tap("MoreGameBtn");
        row.act(*h);
        h->seconds(row.closesWithin);
        EXPECT_FALSE(gateShown(*h));
        EXPECT_EQ(gateOps(*h), (std::vector<std::string>{"open moreGames", std::string("refused moreGames ") + row.reason}));
        // Nothing further is taken as an answer once refused.
        h->seconds(2.5);
        EXPECT_TRUE(h->events("url").empty());
        EXPECT_EQ(std::ranges::count(h->logs(), std::string("More Button press")), 0);
        EXPECT_TRUE(h->events("fault").empty()) << h->events("fault")[0].dump();
        EXPECT_TRUE(h->events("scene").size() == 1) << "nothing behind the dialog was pressed";
        // The title carried on behind it, and a new try starts afresh.
        h->tap("playBtn");
        h->frame();
        ASSERT_EQ(h->events("scene").size(), 2u);
        EXPECT_EQ(h->events("scene")[1]["index"], 1);
    }
}

TEST(ParentalGate, TheTitlesButtonsUnderTheDialogTakeNoTaps) {
    for (const char* under : {"playBtn", "MoreGameBtn", "rateBtn"}) {
        SCOPED_TRACE(under);
        auto h = title();
        h->tap("MoreGameBtn");
        // The title still moves behind it: the buttons pulse on.
        const float before = h->find("playBtn").localScale().x;
        h->seconds(0.25);
        EXPECT_NE(h->find("playBtn").localScale().x, before);
        // What lies over the button takes the tap (a key or the panel); the button does not.
        h->tap(under);
        h->seconds(2);
        EXPECT_EQ(h->events("scene").size(), 1u);
        EXPECT_TRUE(h->events("url").empty());
        for (const std::string& op : gateOps(*h)) EXPECT_NE(op.rfind("passed", 0), 0u) << op;
    }
}

TEST(ParentalGate, TheHoldIsTimedOnTheClockAPersonFeels) {
    // At 8 frames a second each frame of the game's 1/60 s is 1/8 s for the grown-up holding.
    struct Row {
        const char* name;
        std::vector<double> gaps;  // felt seconds before each frame of the hold
        bool opens;
    } rows[] = {
        {"two felt seconds at 8 frames a second", std::vector<double>(17, 0.125), true},
        {"a little under two felt seconds", std::vector<double>(15, 0.125), false},
        // A page hidden for a minute is nobody holding: it counts a quarter of a second.
        {"a long pause in the middle", {0.125, 0.125, 60.0, 0.125, 0.125}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto clock = std::make_shared<double>(1000.0);
        auto h = test::startGame({.content = test::realContent(), .backend = {.clock = std::make_shared<test::ScriptedClock>(clock)}});
        h->engine().settings().set("storeUrl", kStore);
        h->load(0);
        h->seconds(2.5);
        h->tap("rateBtn");
        typeAnswer(*h);
        h->press("gateHoldBtn");
        for (double gap : row.gaps) {
            *clock += gap;
            h->frame();
        }
        EXPECT_EQ(h->events("url").size(), row.opens ? 1u : 0u);
        EXPECT_EQ(gateShown(*h), !row.opens);
        h->release();
    }
}

TEST(ParentalGate, EachOpeningAsksASumWithFourDifferentDigitsAndTheSumsVary) {
    for (const auto& q : game::kGateQuestions) {
        SCOPED_TRACE(std::string(q.frame));
        const std::string digits = std::to_string(q.answer);
        ASSERT_EQ(digits.size(), static_cast<std::size_t>(game::kGateAnswerDigits));
        EXPECT_EQ(std::set<char>(digits.begin(), digits.end()).size(), digits.size()) << "a double tap would type two";
    }
    // One game asks different sums from one opening to the next, and says which in the trace.
    auto h = title();
    std::set<std::string> asked;
    for (int i = 0; i < 12; ++i) {
        h->tap("rateBtn");
        asked.insert(h->find("gateQuestion").sprite().frame());
        EXPECT_EQ(h->events("gate").back()["question"], h->find("gateQuestion").sprite().frame());
        h->tap("gateCloseBtn");
    }
    EXPECT_GE(asked.size(), 4u);
}

TEST(ParentalGate, ANewTryStartsWithEmptySlotsAndPasses) {
    auto h = title();
    h->tap("rateBtn");
    typeDigit(*h, (answerShown(*h) / 10 + 1) % 10);
    h->seconds(2);
    h->tap("rateBtn");
    EXPECT_TRUE(gateShown(*h));
    EXPECT_EQ(h->find("gateSlot1").sprite().frame(), "gateSlot");
    EXPECT_EQ(h->find("gateHoldBtn").sprite().frame(), "gateHold");
    typeAnswer(*h);
    EXPECT_EQ(h->find("gateHoldBtn").sprite().frame(), "gateHoldReady");
    // Four slots in a row, each with its digit.
    const std::vector<int> digits = digitsShown(*h);
    for (int i = 0; i < game::kGateAnswerDigits; ++i) {
        const sky::Object slot = h->find("gateSlot" + std::to_string(i + 1));
        ASSERT_TRUE(slot.exists());
        EXPECT_EQ(slot.sprite().frame(), "gateDigit" + std::to_string(digits[static_cast<std::size_t>(i)]));
        EXPECT_NEAR(slot.position().x, h->find("gateSlot1").position().x + 0.9f * static_cast<float>(i), 1e-4);
    }
    holdTick(*h, 2.1);
    EXPECT_EQ(h->events("url").size(), 1u);
}

TEST(ParentalGate, SwitchedOffByTheSettingTheButtonsWorkAsBefore) {
    for (const char* value : {"false", "off"}) {
        SCOPED_TRACE(value);
        auto h = title();
        h->engine().settings().set("parentalGate", value);
        h->tap("MoreGameBtn");
        EXPECT_FALSE(gateShown(*h));
        EXPECT_TRUE(h->events("gate").empty());
        ASSERT_EQ(h->events("url").size(), 1u);
        EXPECT_EQ(h->events("url")[0]["url"], kDeveloperPage);
        h->tap("grownUpsBtn");
        EXPECT_TRUE(h->find("grownUpsCorner").activeInHierarchy());
    }
}

TEST(GrownUpsCorner, BehindTheDoorMusicAndSoundsSwitchEachOnTheirOwnAndAreKept) {
    auto h = title();
    EXPECT_EQ(h->find("bgMusic").audio().channel(), sky::AudioChannel::music);
    h->tap("grownUpsBtn");
    EXPECT_FALSE(h->find("grownUpsCorner").activeInHierarchy()) << "only behind the door";
    typeAnswer(*h);
    holdTick(*h, 2.1);
    EXPECT_EQ(gateOps(*h).back(), "passed grownUps");
    EXPECT_TRUE(h->events("url").empty());
    ASSERT_TRUE(h->find("grownUpsCorner").activeInHierarchy());

    auto file = [&] { return Json::parse(std::ifstream(h->dataDir() / "preferences.json")); };
    struct Step {
        const char* tap;
        bool music, sounds;
    } steps[] = {{"musicSwitch", false, true}, {"soundsSwitch", false, false}, {"musicSwitch", true, false},
                 {"soundsSwitch", true, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap);
        h->tap(step.tap);
        EXPECT_EQ(h->find("musicSwitch").sprite().frame(), step.music ? "musicOn" : "musicOff");
        EXPECT_EQ(h->find("soundsSwitch").sprite().frame(), step.sounds ? "soundsOn" : "soundsOff");
        EXPECT_EQ(h->world().channelMuted(sky::AudioChannel::music), !step.music);
        EXPECT_EQ(h->world().channelMuted(sky::AudioChannel::sounds), !step.sounds);
        const Json kept = file();
        EXPECT_EQ(kept["music"], step.music);
        EXPECT_EQ(kept["sounds"], step.sounds);
    }
    h->tap("musicSwitch");
    h->tap("cornerCloseBtn");
    EXPECT_FALSE(h->find("grownUpsCorner").activeInHierarchy());
    // Opened again, the switches show what is kept.
    h->engine().settings().set("parentalGate", "off");
    h->tap("grownUpsBtn");
    EXPECT_EQ(h->find("musicSwitch").sprite().frame(), "musicOff");
    EXPECT_EQ(h->find("soundsSwitch").sprite().frame(), "soundsOn");
    EXPECT_TRUE(h->events("fault").empty());
}

TEST(GrownUpsCorner, TheAssistSwitchHelpsAtOnceAndIsKeptForTheNextStart) {
    auto h = title();
    h->engine().preferences();  // as the app does at start
    ASSERT_FALSE(game::GameManager::Instance(h->world().platform()).assist) << "off by default";
    h->tap("grownUpsBtn");
    typeAnswer(*h);
    holdTick(*h, 2.1);
    ASSERT_TRUE(h->find("grownUpsCorner").activeInHierarchy());
    EXPECT_EQ(h->find("assistSwitch").sprite().frame(), "assistOff");

    h->tap("assistSwitch");
    EXPECT_EQ(h->find("assistSwitch").sprite().frame(), "assistOn");
    EXPECT_TRUE(game::GameManager::Instance(h->world().platform()).assist) << "at once, not at the next start";
    const Json kept = Json::parse(std::ifstream(h->dataDir() / "preferences.json"));
    EXPECT_EQ(kept, (Json{{"music", true}, {"sounds", true}, {"assist", true}}));
    EXPECT_FALSE(h->world().channelMuted(sky::AudioChannel::music));
    EXPECT_FALSE(h->world().channelMuted(sky::AudioChannel::sounds));

    // In the repair, a tap alone on the first tool does its whole step.
    h->load(3);
    auto& toolNumber = h->find("treatmentScene").getComponent<game::treatmentScene>().toolNumber;
    const auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        for (long long i = 0, n = sky::framesFor(seconds); i < n && !done(); ++i) h->frame();
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return game::ToolGestures::live(h->find("tool1")); }, 10.0));
    h->tap("tool1");
    EXPECT_TRUE(runUntil([&] { return toolNumber >= 2; }, 30.0)) << "the spray did not finish by itself";
    const auto helped = h->events("assist");
    ASSERT_FALSE(helped.empty());
    EXPECT_EQ(helped.front()["op"], "help");
    EXPECT_EQ(helped.front()["object"], "tool1");
    EXPECT_TRUE(h->events("fault").empty());

    // The next start of the program finds the help on.
    const auto next = test::startGame({.content = test::realContent()});
    std::filesystem::copy_file(h->dataDir() / "preferences.json", next->dataDir() / "preferences.json",
                               std::filesystem::copy_options::overwrite_existing);
    next->engine().preferences();
    EXPECT_TRUE(game::GameManager::Instance(next->world().platform()).assist);
    EXPECT_TRUE(next->logs().empty()) << "the kept file is whole";
}

TEST(GrownUpsCorner, ShowsTheBuildsVersionAndNothingOfItInTheTrace) {
    struct Row {
        const char* version;
        std::vector<std::string> frames;
    } rows[] = {
        {"1.0.0+d601c7b", {"version_1", "version_dot", "version_0", "version_dot", "version_0", "version_plus", "version_d",
                           "version_6", "version_0", "version_1", "version_c", "version_7", "version_b"}},
        {"1.0.0+unknown", {"version_1", "version_dot", "version_0", "version_dot", "version_0", "version_plus", "version_u",
                           "version_n", "version_k", "version_n", "version_o", "version_w", "version_n"}},
        {"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        auto h = test::startGame({.content = test::realContent(), .version = row.version});
        h->engine().settings().set("parentalGate", "off");
        h->load(0);
        h->seconds(2.5);
        // Opened twice: the row is made once.
        for (int opening = 0; opening < 2; ++opening) {
            h->tap("grownUpsBtn");
            ASSERT_TRUE(h->find("grownUpsCorner").activeInHierarchy());
            std::vector<std::string> shown;
            float lastX = -100;
            for (int i = 1; h->find("cornerVersion" + std::to_string(i)).exists(); ++i) {
                sky::Object c = h->find("cornerVersion" + std::to_string(i));
                EXPECT_TRUE(c.activeInHierarchy());
                shown.push_back(c.sprite().frame());
                EXPECT_GT(c.position().x, lastX) << "left to right";
                lastX = c.position().x;
            }
            EXPECT_EQ(shown, row.frames);
            h->tap("cornerCloseBtn");
            EXPECT_FALSE(h->find("cornerVersion1").exists() && h->find("cornerVersion1").activeInHierarchy());
        }
        EXPECT_TRUE(h->events("fault").empty());
        if (*row.version) {
            for (const Json& line : h->trace()) EXPECT_EQ(line.dump().find(row.version), std::string::npos) << line.dump();
        }
    }
    // A version longer than the row is cut at the end; what the sheet lacks is left out.
    EXPECT_EQ(game::versionGlyphs("1.2_3").size(), 4u);
    EXPECT_EQ(game::versionGlyphs(std::string(40, '9')).size(), static_cast<std::size_t>(game::kVersionSlots));
}

TEST(GrownUpsCorner, MusicSwitchedOffInAnEarlierRunNeverStartsOnTheTitle) {
    const auto started = test::startGame({.content = test::realContent()});
    Harness& h = *started;
    std::ofstream(h.dataDir() / "preferences.json") << R"({"music": false, "sounds": true})";
    h.engine().preferences();  // as the app does at start
    h.load(0);
    h.frame();
    const auto audio = h.events("audio");
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio[0]["object"], "bgMusic");
    EXPECT_EQ(audio[0]["op"], "play");
    EXPECT_EQ(audio[0].value("muted", false), true);
    EXPECT_TRUE(h.find("bgMusic").audio().isPlaying()) << "it runs on, unheard, so switching on brings it back";
}
