// The game's filter of the finger: it sees each frame's events before the routing, and only
// what it sends on reaches the objects, in the order sent, with one drag a frame as ever.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

const char* kTwo = R"([
  {"name": "left", "position": [-2, 0, 0], "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "Probe"}]},
  {"name": "right", "position": [2, 0, 0], "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "Probe"}]}
])";

// Holds back every event; on the frame after a release it plays a press on "right", and two
// frames later a release, through the routing it is handed.
struct Diverter : sky::PointerFilter {
    std::vector<std::vector<sky::PointerEvent>>* seen;
    int replayIn = 0;
    void filter(std::span<const sky::PointerEvent> incoming, sky::PointerPort& routing) override {
        seen->emplace_back(incoming.begin(), incoming.end());
        if (replayIn == 3) routing.send({sky::PointerEvent::Kind::press, routing.find("right").position()});
        if (replayIn == 1) {
            routing.trace("diverter", "done", routing.under(routing.find("right").position()).name());
            routing.send({sky::PointerEvent::Kind::release, {}});
        }
        if (replayIn > 0) --replayIn;
        for (const auto& e : incoming)
            if (e.kind == sky::PointerEvent::Kind::release) replayIn = 3;
    }
};

}  // namespace

TEST(PointerFilter, SeesTheEventsFirstAndOnlyWhatItSendsIsRouted) {
    ProbeReset reset;
    std::vector<std::vector<sky::PointerEvent>> seen;
    sky::ComponentRegistry registry = probeRegistry();
    registry.setPointerFilter([&seen](sky::Platform&) {
        auto f = std::make_unique<Diverter>();
        f->seen = &seen;
        return f;
    });
    Harness h(std::move(registry));
    h.scene(0, kTwo);
    h.load(0);
    h.frame();
    Probe::journal().clear();
    seen.clear();

    h.press("left");
    h.move({-1.5f, 0.5f, 0});
    h.release();
    EXPECT_TRUE(Probe::journal().empty()) << "the finger's own events were held back";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].size(), 1u);
    EXPECT_EQ(seen[0][0].kind, sky::PointerEvent::Kind::press);
    EXPECT_FLOAT_EQ(seen[0][0].at.x, -2);
    EXPECT_EQ(seen[1][0].kind, sky::PointerEvent::Kind::move);
    EXPECT_EQ(seen[2][0].kind, sky::PointerEvent::Kind::release);

    h.frames(4);  // the filter's own press, a frame held (one drag event), its release
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"right: press", "right: drag", "right: release"}));
    EXPECT_TRUE(seen[3].empty()) << "a frame without events still reaches the filter";
    ASSERT_EQ(h.events("diverter").size(), 1u);
    EXPECT_EQ(h.events("diverter")[0]["object"], "right");
}
