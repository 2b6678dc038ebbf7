// Handles to objects that have gone, once a newcomer lives in the same slot: nothing aimed at the
// old handle may reach the newcomer. Slots are reused as soon as they are freed, so without the
// generation in the handle each of these would act on the wrong object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;
using sky::Vec3;
namespace tw = sky::tween;

namespace {

// Keeps a handle through a wait, then acts on it.
class Keeper : public sky::Component {
public:
    static constexpr std::string_view kTypeName = "Keeper";
    std::string_view typeName() const override { return kTypeName; }
    sky::Sequence hideLater(sky::Object target) {
        co_await sky::wait(0.1f);
        target.setActive(false);
    }
};

sky::ComponentRegistry registry() {
    auto r = probeRegistry();
    r.add<Keeper>();
    return r;
}

const char* kScene = R"([
  {"name": "old", "components": [{"type": "Probe"}]},
  {"name": "btn", "position": [3, 0, 0], "sprite": {"collection": "test", "frame": "box"}, "button": {"target": "old", "method": "ping"}},
  {"name": "other"},
  {"name": "keeper", "components": [{"type": "Keeper"}]}
])";

// "old" is destroyed, and "new" is made in its slot with a probe, a button and a tween of its own.
struct ReusedSlot {
    ReusedSlot() {
        h.scene(0, kScene);
        h.load(0);
        h.frame();
        stale = h.find("old");
        stale.destroy();
        h.frame();
        fresh = h.world().handle(h.world().create("new"));
        fresh.addComponent<Probe>();
        h.world().get(fresh.id())->button = std::make_unique<sky::ButtonData>();
        tw::scaleTo(fresh, {.x = 3, .time = 0.5f});
        h.frame();
        Probe::journal().clear();
        h.clearTrace();
    }

    ProbeReset reset;
    Harness h{registry()};
    sky::Object stale;
    sky::Object fresh;
};

struct Case {
    const char* what;
    std::function<void(Harness&, sky::Object stale)> act;
    bool faults;  // an operation on the handle itself is an authoring fault
};

const Case kCases[] = {
    {"move it", [](Harness&, sky::Object o) { o.setPosition({5, 5, 0}); }, true},
    {"hide it", [](Harness&, sky::Object o) { o.setActive(false); }, true},
    {"disable its button", [](Harness&, sky::Object o) { o.button().disable(); }, true},
    {"send to it", [](Harness&, sky::Object o) { o.send("ping"); }, false},
    {"tween it", [](Harness&, sky::Object o) { tw::moveTo(o, {.x = 5, .time = 0.1f}); }, false},
    {"stop its tweens", [](Harness&, sky::Object o) { tw::stop(o); }, false},
    {"aim a completion at it",
     [](Harness& h, sky::Object o) { tw::moveTo(h.find("other"), {.x = 1, .time = 0.1f, .onComplete = "ping", .onCompleteTarget = o}); },
     false},
    {"tap a button aimed at it", [](Harness& h, sky::Object) { h.tap("btn"); }, false},
    {"act on it in a sequence",
     [](Harness& h, sky::Object o) {
         auto& keeper = h.find("keeper").getComponent<Keeper>();
         keeper.run(keeper.hideLater(o));
     },
     false},
};

}  // namespace

TEST(StaleHandle, NothingAimedAtItReachesTheNewcomerInItsSlot) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case on a fresh pair, so one case's leftovers cannot hide another's fault.
        ReusedSlot s;
        ASSERT_EQ(s.fresh.id().index, s.stale.id().index) << "the newcomer must take the freed slot";
        EXPECT_FALSE(s.stale.exists());
        EXPECT_FALSE(s.stale == s.fresh);
        bool faulted = false;
        try {
            c.act(s.h, s.stale);
        } catch (const sky::AuthoringFault&) {
            faulted = true;
        }
        EXPECT_EQ(faulted, c.faults);
        s.h.frames(40);
        EXPECT_TRUE(s.fresh.active());
        EXPECT_EQ(s.fresh.position(), (Vec3{0, 0, 0}));
        EXPECT_FLOAT_EQ(s.fresh.localScale().x, 3) << "its own tween runs to the end";
        EXPECT_TRUE(s.fresh.button().enabled());
        EXPECT_EQ(Probe::journal(), std::vector<std::string>{});
    }
}

TEST(StaleHandle, HandlesOfALeftSceneReachNothingInTheNextOne) {
    ProbeReset reset;
    Harness h(registry());
    h.scene(0, R"([{"name": "a", "components": [{"type": "Probe"}]}, {"name": "b", "components": [{"type": "Probe"}]}])");
    h.scene(1, R"([{"name": "c", "components": [{"type": "Probe"}]}, {"name": "d", "components": [{"type": "Probe"}]}])");
    h.load(0);
    h.frame();
    const std::vector<sky::Object> left{h.find("a"), h.find("b")};
    h.world().requestLoad(1);
    h.frame();
    const std::vector<sky::Object> arrived{h.find("c"), h.find("d")};
    int reused = 0;
    for (const auto& o : left)
        for (const auto& n : arrived) reused += o.id().index == n.id().index;
    ASSERT_GT(reused, 0) << "the new scene must take a slot of the old one";
    h.frame();
    Probe::journal().clear();
    for (sky::Object o : left) {
        EXPECT_FALSE(o.exists());
        EXPECT_THROW(o.setPosition({5, 5, 0}), sky::AuthoringFault);
        o.send("ping");
        tw::moveTo(o, {.x = 5, .time = 0.1f});
    }
    h.frames(10);
    for (const auto& n : arrived) EXPECT_EQ(n.position(), (Vec3{0, 0, 0})) << n.name();
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{});
}
