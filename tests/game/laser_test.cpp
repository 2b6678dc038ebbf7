// The laser flies its three passes by itself, fading one scratch per pass, and only then
// offers the fan button.
#include <map>
#include <string>
#include <vector>

#include "late_repair.hpp"

namespace {

using test::LateRepair;

// Frames after `backtyreAction`: arrival 0.6 s + 1 s, each pass 4.2 s, each move on 0.1 s + 1 s.
struct Link {
    const char* method;
    long long frame;
    float x, y;  // where "tool10" has arrived
};
constexpr Link kLinks[] = {
    {"lazerAction", 96, 6.211891f, 0.990569f},    {"lazerAction2", 348, 5.920469f, 0.9177136f},
    {"lazerAction3", 414, 2.554548f, 1.063424f},  {"lazerAction4", 666, 2.335981f, 1.034282f},
    {"lazerAction7", 732, 0.7331613f, 1.019711f}, {"lazerAction6", 984, 0.514595f, 0.8594291f},
    {"lazerAction8", 1050, 9.470961f, 2.927742f},
};
// Each pass's first sweep runs linearly from 0.1 s to 2.1 s after the pass began.
struct Pass {
    long long start;
    sky::Vec3 from, firstSweep;
};
constexpr Pass kPasses[] = {
    {96, {6.211891f, 0.990569f, 0}, {5.905898f, 1.777408f, 0}},
    {414, {2.554548f, 1.063424f, 0}, {2.437979f, 1.864834f, 0}},
    {732, {0.7331613f, 1.019711f, 0}, {0.6020215f, 1.923119f, 0}},
};

// (op, frame after the start) of one kind of trace event on one object.
std::vector<std::pair<std::string, long long>> opsOf(const test::Harness& h, const char* ev, const char* object, long long f0) {
    std::vector<std::pair<std::string, long long>> out;
    for (const auto& e : h.events(ev))
        if (e["object"] == object) out.emplace_back(e["op"].get<std::string>(), e["f"].get<long long>() - f0);
    return out;
}

TEST(Laser, ChainRunsLinkByLinkOnItsOwnTimeline) {
    LateRepair r;
    const long long f0 = r.send("backtyreAction");
    ASSERT_GE(f0, 0);

    std::map<long long, sky::Vec3> arrived;
    for (long long f = 1; f <= 1060; ++f) {
        r.h.frame();
        arrived[f] = r.at("tool10");
    }

    for (const Link& link : kLinks) {
        EXPECT_EQ(r.callCount(link.method), 1) << link.method;
        EXPECT_EQ(r.callFrame(link.method) - f0, link.frame) << link.method;
        test::expectAt(arrived[link.frame], link.x, link.y, link.method);
    }
    for (const Pass& pass : kPasses) {
        const sky::Vec3 halfway = (pass.from + pass.firstSweep) * 0.5f;
        test::expectAt(arrived[pass.start + 66], halfway.x, halfway.y, "halfway through a first sweep");
        test::expectAt(arrived[pass.start + 126], pass.firstSweep.x, pass.firstSweep.y, "end of a first sweep");
    }

    // Firing lasts exactly the passes.
    const std::vector<std::pair<std::string, long long>> firing = {{"play", 96},  {"stop", 348}, {"play", 414},
                                                                    {"stop", 666}, {"play", 732}, {"stop", 984}};
    EXPECT_EQ(opsOf(r.h, "animation", "tool10", f0), firing);
    EXPECT_EQ(opsOf(r.h, "particles", "tool10Particles", f0), firing);
    EXPECT_EQ(opsOf(r.h, "audio", "electricitySound2", f0), firing);

    // One celebration, when the laser leaves after the third pass.
    const std::vector<std::pair<std::string, long long>> once = {{"play", 984}};
    EXPECT_EQ(opsOf(r.h, "particles", "starParticles", f0), once);
    EXPECT_EQ(opsOf(r.h, "audio", "endSound", f0), once);

    for (const char* scratch : {"cracke1", "cracke2", "cracke3"})
        EXPECT_EQ(r.h.find(scratch).sprite().color(), sky::white(0)) << scratch;
    EXPECT_TRUE(r.h.faults().empty());
}

TEST(Laser, FanButtonReactsOnlyOnceTheLaserHasLeft) {
    LateRepair r;
    ASSERT_FALSE(r.h.find("fanbtn").button().enabled());
    r.send("backtyreAction");

    ASSERT_TRUE(r.runUntilCalled("lazerAction6", 20));
    r.h.tap("fanbtn");
    EXPECT_EQ(r.callCount("backTyreRepairBtnAction"), 0);

    ASSERT_TRUE(r.runUntilCalled("lazerAction8", 2));
    EXPECT_TRUE(r.h.find("fanbtn").button().enabled());
    test::expectAt(r.at("handInstruction"), -1.233848f, 0.3480326f, "hand over the fan button");
    EXPECT_EQ(r.controller().toolNumber, 1) << "the laser leaves the tool number alone";

    r.h.tap("fanbtn");
    EXPECT_EQ(r.callCount("backTyreRepairBtnAction"), 1);
    EXPECT_FALSE(r.h.find("fanbtn").button().enabled());
}

// Each scratch fades in steps of 0.2 every 0.5 s, always as white, and is cleared to exactly
// 0 once its alpha is 0.1 or less.
constexpr float kRemainder = -1;  // what single precision leaves of 1 after five steps of 0.2

struct Fade {
    const char* method;
    const char* scratch;
    sky::Color authored;
    std::vector<float> steps;  // alpha after each step, 0.5 s apart
};

TEST(Laser, ScratchFadesStepByStepToExactlyZero) {
    const std::vector<Fade> fades = {
        {"sacrachesAction1", "cracke1", {1, 1, 1, 1}, {0.8f, 0.6f, 0.4f, 0.2f, kRemainder, 0}},
        {"sacrachesAction2", "cracke2", {0.3f, 0.5f, 0.2f, 1}, {0.8f, 0.6f, 0.4f, 0.2f, kRemainder, 0}},
        {"sacrachesAction5", "cracke3", {1, 1, 1, 0.1f}, {0}},
        {"sacrachesAction1", "cracke1", {0.4f, 0.4f, 0.4f, 0.05f}, {0}},
    };
    for (const Fade& fade : fades) {
        SCOPED_TRACE(std::string(fade.method) + " from alpha " + std::to_string(fade.authored.a));
        LateRepair r;
        r.h.find(fade.scratch).sprite().setColor(fade.authored);
        r.h.clearTrace();
        const long long f0 = r.send(fade.method);

        // Every colour written to the scratch, with its frame, over 5 s.
        std::vector<std::pair<long long, sky::Color>> seen;
        for (int f = 1; f <= 300; ++f) {
            r.h.clearTrace();
            r.h.frame();
            for (const auto& e : r.h.events("color"))
                if (e["object"] == fade.scratch)
                    seen.emplace_back(e["f"].get<long long>() - f0, r.h.find(fade.scratch).sprite().color());
        }

        ASSERT_EQ(seen.size(), fade.steps.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const auto [frame, colour] = seen[i];
            EXPECT_EQ(frame, 30 * static_cast<long long>(i + 1)) << "step " << i + 1;
            EXPECT_EQ(colour.r, 1.0f);
            EXPECT_EQ(colour.g, 1.0f);
            EXPECT_EQ(colour.b, 1.0f);
            if (fade.steps[i] == kRemainder) {
                EXPECT_GT(colour.a, 0.0f) << "not yet cleared";
                EXPECT_LT(colour.a, 1e-6f);
            } else if (fade.steps[i] == 0) {
                EXPECT_EQ(colour.a, 0.0f) << "cleared exactly";
            } else {
                EXPECT_NEAR(colour.a, fade.steps[i], 1e-6f) << "step " << i + 1;
            }
        }
    }
}

}  // namespace
