// The fan dialog: the screwdriver takes the screws out by itself, the parts are swapped, the
// screwdriver puts the screws back, the dialog leaves and the hammer comes in. The steps are
// reached here by the messages the drag tool sends; the play-through test uses the pointer.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "late_repair.hpp"
#include "platform/tween.hpp"

namespace {

using test::LateRepair;

struct Stage {
    const char* message;  // what the fan button or the drag tool sends
    int thenTool;         // the tool number the stage ends with
    long long frames;     // how long that takes
};
// Moves of 0.1 s + 1 s (66 frames), 1 s at each screw (60), falls of 0.7 s + 1 s (102).
constexpr Stage kFanStages[] = {
    {"backTyreRepairBtnAction", 10, 66},
    {"tool11Action", 11, 66 + 4 * (60 + 102) + 3 * 66 + 66},
    {"fanUpperCoverAction", 12, 102},
    {"fanAction", 13, 102},
    {"cleanFanAction", 14, 0},
    {"cleanUpperFramAction", 15, 66},
    {"screwTightiningAction", 16, 66 + 4 * 60 + 3 * 66 + 66 + 66},
};

struct ScrewRow {
    sky::Vec3 screwdriver;
    float x, y;  // seat
};
constexpr std::array<ScrewRow, 4> kScrews{{
    {{0.7171083f, -0.1031556f, 0}, 0.02349773f, -0.7690706f},
    {{-0.6606221f, 1.240132f, 0}, -1.335264f, 0.5761938f},
    {{0.7222788f, 2.608346f, 0}, 0.03719152f, 1.949457f},
    {{2.105579f, 1.292114f, 0}, 1.396114f, 0.5994701f},
}};

std::string screw(int i) { return "fanScrew" + std::to_string(i + 1); }

// Plays the whole dialog; `took` receives the frames each stage took.
void repairFan(LateRepair& r, const std::function<void()>& eachFrame = [] {}, std::vector<long long>* took = nullptr) {
    r.controller().toolNumber = 9;
    for (const Stage& stage : kFanStages) {
        const long long sent = r.send(stage.message);
        const double within = static_cast<double>(stage.frames + 60) / 60;
        ASSERT_TRUE(r.runUntil([&] { eachFrame(); return r.controller().toolNumber == stage.thenTool; }, within))
            << stage.message << " should end with tool " << stage.thenTool;
        if (took) took->push_back(r.h.frameNumber() - 1 - sent);
    }
}

TEST(Fan, ToolNumbersRunFromNineToSixteenWithTheirLiveObjects) {
    LateRepair r;
    std::vector<int> numbers{9};
    std::vector<long long> took;
    ASSERT_NO_FATAL_FAILURE(repairFan(
        r, [&] { if (r.controller().toolNumber != numbers.back()) numbers.push_back(r.controller().toolNumber); }, &took));
    EXPECT_EQ(numbers, (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    for (std::size_t i = 0; i < took.size(); ++i) EXPECT_EQ(took[i], kFanStages[i].frames) << kFanStages[i].message;

    std::vector<std::string> live, released;
    for (const auto& e : r.h.events("component"))
        if (e["type"] == "Drag") (e["op"] == "add" ? live : released).push_back(e["object"].get<std::string>());
    const std::vector<std::string> order = {"tool11", "fanUpperCover", "fan", "cleanedFan", "cleanedUpperFram", "tool11"};
    EXPECT_EQ(released, order);
    auto offered = order;
    offered.push_back("tool12");
    EXPECT_EQ(live, offered);
    EXPECT_TRUE(r.h.faults().empty());
}

TEST(Fan, ScrewdriverSpinsEachScrewOutAndBackIn) {
    LateRepair r;
    std::array<float, 4> lowestTurn{}, lowestY{}, lastTurn{}, largestStep{};
    std::vector<sky::Vec3> spinsBegin;  // where the screwdriver is when it starts on a screw
    std::vector<long long> spinFrames;
    std::size_t traced = 0;
    ASSERT_NO_FATAL_FAILURE(repairFan(r, [&] {
        for (int i = 0; i < 4; ++i) {
            const float turn = r.h.find(screw(i)).localRotation().z;
            lowestTurn[i] = std::min(lowestTurn[i], turn);
            largestStep[i] = std::max(largestStep[i], std::abs(turn - lastTurn[i]));
            lastTurn[i] = turn;
            lowestY[i] = std::min(lowestY[i], r.at(screw(i)).y);
        }
        for (; traced < r.h.trace().size(); ++traced) {
            const auto& e = r.h.trace()[traced];
            if (e["ev"] == "call" && (e["method"] == "tool11Action2" || e["method"] == "screwTightiningAction2")) {
                spinsBegin.push_back(r.at("tool11"));
                spinFrames.push_back(e["f"]);
            }
        }
    }));

    ASSERT_EQ(spinsBegin.size(), 8u);
    for (int i = 0; i < 8; ++i) test::expectAt(spinsBegin[i], kScrews[i % 4].screwdriver.x, kScrews[i % 4].screwdriver.y, "spin " + std::to_string(i + 1));

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(screw(i));
        // Out by one turn, in by one turn, 0.8 s each: 7.5 degrees a frame, a turn the eye can follow.
        EXPECT_FLOAT_EQ(lowestTurn[i], -360.0f);
        EXPECT_NEAR(largestStep[i], 7.5f, 0.01f);
        EXPECT_NEAR(r.h.find(screw(i)).localRotation().z, 0.0f, 1e-2f);
        std::vector<long long> ends;
        for (const auto& e : r.h.events("tween"))
            if (e["object"] == screw(i) && e["kind"] == "rotateBy" && e["op"] == "complete") ends.push_back(e["f"]);
        ASSERT_EQ(ends.size(), 2u);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(ends[k] - spinFrames[i + 4 * k], 48);

        // Fallen out of the dialog, then the new screw sits in its seat.
        EXPECT_FLOAT_EQ(lowestY[i], -6.0f);
        test::expectAt(r.h.find(screw(i)).localPosition(), kScrews[i].x, kScrews[i].y, "seat");
        EXPECT_EQ(r.frameOf(screw(i)), "screw");
    }

    // "boltSound" runs for 1 s per screw.
    std::vector<std::pair<std::string, long long>> bolt;
    for (const auto& e : r.h.events("audio"))
        if (e["object"] == "boltSound") bolt.emplace_back(e["op"], e["f"]);
    ASSERT_EQ(bolt.size(), 16u);
    for (std::size_t k = 0; k < bolt.size(); k += 2) {
        EXPECT_EQ(bolt[k].first, "play");
        EXPECT_EQ(bolt[k + 1].first, "stop");
        EXPECT_EQ(bolt[k + 1].second - bolt[k].second, 60);
    }
}

TEST(Fan, ScrewTweensAreStoppedBeforeTheCoverIsLive) {
    LateRepair r;
    r.controller().toolNumber = 10;
    r.send("enableFirsttool");
    // Something still moving the screws (a wobble the scene might add) must not outlive them.
    for (int i = 0; i < 4; ++i) sky::tween::scaleTo(r.h.find(screw(i)), {.x = 1.2f, .time = 0.3f, .loop = sky::Loop::pingPong});
    r.h.frame();
    r.h.clearTrace();

    r.send("tool11Action");
    ASSERT_TRUE(r.runUntilTool(11, 20));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sky::tween::countOn(r.h.find(screw(i))), 0) << screw(i);

    std::vector<std::string> order;
    for (const auto& e : r.h.trace()) {
        if (e["ev"] == "tween" && e["kind"] == "scaleTo" && e["op"] == "stop" &&
            e["object"].get<std::string>().starts_with("fanScrew"))
            order.push_back(e["object"]);
        if (e["ev"] == "component" && e["type"] == "Drag" && e["op"] == "add") order.push_back("live " + e["object"].get<std::string>());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"fanScrew1", "fanScrew2", "fanScrew3", "fanScrew4", "live fanUpperCover"}));
}

TEST(Fan, OldPartsVanishBeforeTheDialogLeavesAndTheHammerComesIn) {
    LateRepair r;
    r.controller().toolNumber = 9;
    for (const Stage& stage : kFanStages) {
        if (stage.thenTool == 16) break;
        r.send(stage.message);
        ASSERT_TRUE(r.runUntilTool(stage.thenTool, 20)) << stage.message;
    }
    EXPECT_FLOAT_EQ(r.at("fanUpperCover").y, -6.0f);
    EXPECT_FLOAT_EQ(r.at("fan").y, -6.0f);
    test::expectAt(r.h.find("cleanedFan").localPosition(), 0.02139854f, 0.5512962f, "clean fan");
    test::expectAt(r.h.find("cleanedUpperFram").localPosition(), 0.01000011f, 0.5626955f, "clean frame");

    r.send("screwTightiningAction");
    ASSERT_TRUE(r.runUntilCalled("RemoveFanDialogAction", 15));
    EXPECT_EQ(r.h.find("fan").localScale(), (sky::Vec3{0, 0, 0}));
    EXPECT_EQ(r.h.find("fanUpperCover").localScale(), (sky::Vec3{0, 0, 0}));
    test::expectAt(r.at("tool11"), -2.017542f, -1.565635f, "screwdriver at rest");
    EXPECT_FLOAT_EQ(r.at("fanRapairDialog").y, -0.4853554f) << "the dialog has not left yet";

    r.h.clearTrace();
    ASSERT_TRUE(r.runUntilTool(16, 2));
    EXPECT_FLOAT_EQ(r.at("fanRapairDialog").y, 6.52f);
    EXPECT_EQ(r.h.events("particles").at(0)["object"], "starParticles");
    r.h.seconds(1.3);
    test::expectAt(r.at("tool12"), 0.6955276f, -3.303583f, "hammer in the tray");
    EXPECT_GE(sky::tween::countOn(r.h.find("cleanedFan")), 1) << "the clean fan keeps spinning";
    EXPECT_TRUE(r.h.faults().empty());
}

}  // namespace
