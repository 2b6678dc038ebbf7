// The finale shows the aeroplane in the colour and tail the child last saw in its repair scene:
// also without a tap on the colour or tail button, and after a replay from the other aeroplane.
// The real scenes, reached through the screens' own buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/services/exhibit_ads.hpp"
#include "game/state/game_manager.hpp"
#include "support/started_game.hpp"

namespace {

using test::Harness;

struct Visit {
    int plane;
    int colourTaps, tailTaps;
    const char *body, *tail;  // the frames the finale shows
};

struct Row {
    const char* name;
    std::vector<Visit> visits;  // one after another, each from the selection screen
};

// What the child sees of the aeroplane: its body and tail frames.
struct Look {
    std::string body, tail;
};

Look lookOf(Harness& h, const char* body, const char* tail) {
    return {h.find(body).sprite().frame(), h.find(tail).sprite().frame()};
}

class FinaleColours : public test::GameTest, public ::testing::WithParamInterface<Row> {
protected:
    FinaleColours() : GameTest({.content = test::realContent()}) {}
};

TEST_P(FinaleColours, AreTheOnesLastSeenInTheRepairScene) {
    h.load(1);
    h.frame();

    for (std::size_t v = 0; v < GetParam().visits.size(); ++v) {
        const Visit& visit = GetParam().visits[v];
        SCOPED_TRACE("visit " + std::to_string(v + 1) + ", aeroplane " + std::to_string(visit.plane));
        ASSERT_EQ(h.world().sceneIndex(), 1);
        h.find("selectionScene").send(visit.plane == 1 ? "charater1Action" : "charcater2Action");
        h.frames(2);
        ASSERT_EQ(h.world().sceneIndex(), visit.plane == 1 ? 3 : 2);
        for (int i = 0; i < visit.colourTaps; ++i) h.find("treatmentScene").send("colorBtnAction");
        for (int i = 0; i < visit.tailTaps; ++i) h.find("treatmentScene").send("seatBtnAction");
        h.frame();
        // Both repair scenes name the shown aeroplane "char1" and "Aeroplanetail".
        const Look seen = lookOf(h, "char1", "Aeroplanetail");

        h.find("treatmentScene").send("nextBtnAction");
        h.frames(2);
        ASSERT_EQ(h.world().sceneIndex(), 4);
        const Look shown = visit.plane == 1 ? lookOf(h, "char1", "Aeroplanetail") : lookOf(h, "char2", "Aeroplanetail1");
        EXPECT_EQ(shown.body, seen.body);
        EXPECT_EQ(shown.tail, seen.tail);
        EXPECT_EQ(shown.body, visit.body);
        EXPECT_EQ(shown.tail, visit.tail);

        h.find("lastScene").send("replayBtnAction");
        h.frames(2);
    }
    EXPECT_TRUE(h.faults().empty()) << h.faults().front();
}

INSTANTIATE_TEST_SUITE_P(
    BothAeroplanes, FinaleColours,
    ::testing::Values(Row{"Aeroplane1WithoutTaps", {{1, 0, 0, "body1", "tail1"}}},
                      Row{"Aeroplane2WithoutTaps", {{2, 0, 0, "body21", "tail21"}}},
                      Row{"Aeroplane2AfterAeroplane1WasRecoloured", {{1, 2, 3, "body3", "tail4"}, {2, 0, 0, "body21", "tail21"}}},
                      Row{"Aeroplane1AfterAeroplane2WasRecoloured", {{2, 1, 6, "body22", "tail21"}, {1, 0, 0, "body1", "tail1"}}},
                      Row{"OnlyTheTailTappedOnTheReplay", {{1, 4, 0, "body5", "tail1"}, {2, 0, 2, "body21", "tail23"}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
