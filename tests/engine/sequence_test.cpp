// Timed sequences: they start at once, wait simulated seconds to the frame, end by themselves,
// with their owner or with their scene, and a fault ends only the sequence it happens in.
#include <gtest/gtest.h>

#include "engine/sequence_runner.hpp"
#include "support/harness.hpp"

using namespace test;

namespace {

// A controller whose sequences note each step with the frame it ran on.
class Steps : public sky::Component {
public:
    static constexpr std::string_view kTypeName = "Steps";
    std::string_view typeName() const override { return kTypeName; }
    // One list shared by all Steps objects, so notes outlive the component that wrote them and can
    // be read after it is removed.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    void note(const std::string& what) {
        // Gives texts such as second@24, or a frame of -1 when the object or the test has no
        // world.
        journal().push_back(what + "@" + std::to_string(gameObject().world() ? frame() : -1));
    }
    long long frame() const;

    sky::Sequence twoWaits() {
        note("first");
        co_await sky::wait(0.4f);
        note("second");
        co_await sky::wait(3.0f);
        note("third");
    }
    // Each round is a new sequence started by the one that ends, not a loop. From left = 2 it
    // notes again2, again1 and again0, and at 0 starts nothing more.
    sky::Sequence repeating(int left) {
        co_await sky::wait(0.5f);
        note("again" + std::to_string(left));
        if (left > 0) run(repeating(left - 1));
    }
    sky::Sequence faulty() {
        co_await sky::wait(0.1f);
        note("before fault");
        // No object has this name, so the call fails and the note after it must not appear.
        object("missing").setActive(false);
        note("after fault");
    }
    sky::Sequence longWait() {
        co_await sky::wait(10.0f);
        note("woke");
    }
};

// Gives frame() its world. It is null outside the fixture's lifetime.
sky::World* currentWorld = nullptr;
long long Steps::frame() const { return currentWorld ? currentWorld->frame() : -1; }

class Sequences : public ::testing::Test {
protected:
    // The harness takes its registry on construction, so the registry is filled in a lambda within
    // the initializer.
    Sequences() : h([] {
        sky::ComponentRegistry r;
        r.add<Steps>();
        return r;
    }()) {
        // The journal is static and would otherwise carry notes over from the test before.
        Steps::journal().clear();
        h.scene(0, R"([{"name": "c", "components": [{"type": "Steps"}]}, {"name": "d", "components": [{"type": "Steps"}]}])");
        h.scene(1, R"([{"name": "other"}])");
        h.load(0);
        // Runs frame 0, so that sequences started by a test count their waits from there.
        h.frame();
        currentWorld = &h.world();
    }
    // Runs before the member h is destroyed, so the pointer does not outlast the world.
    ~Sequences() override { currentWorld = nullptr; }
    Steps& c() { return h.find("c").getComponent<Steps>(); }
    Harness h;
};

}  // namespace

TEST_F(Sequences, RunAtOnceUpToTheFirstWaitThenStepOnTheFrameTheWaitEnds) {
    c().run(c().twoWaits());  // issued after frame 0
    EXPECT_EQ(Steps::journal(), (std::vector<std::string>{"first@0"}));
    h.seconds(4);
    // 0.4 s is 24 frames, then 3 s is 180 more.
    EXPECT_EQ(Steps::journal(), (std::vector<std::string>{"first@0", "second@24", "third@204"}));
    EXPECT_EQ(h.world().sequences().size(), 0u) << "ended by itself";
}

TEST_F(Sequences, ASequenceCanStartItsSuccessorAsItsLastStep) {
    c().run(c().repeating(2));
    // Two seconds are 120 frames, enough for three waits of 30 and for a wrong fourth round to
    // show.
    h.seconds(2);
    EXPECT_EQ(Steps::journal(), (std::vector<std::string>{"again2@30", "again1@60", "again0@90"}));
}

TEST_F(Sequences, AFaultEndsThatSequenceOnlyAndIsLoggedWithItsName) {
    c().run(c().faulty());
    // Started after the faulty one and still waiting when that one fails on frame 6, so it would
    // be lost if the fault spread.
    c().run(c().twoWaits());
    h.seconds(1);
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_EQ(h.faults()[0], "authoring fault in Steps.faulty: no object named \"missing\"");
    const auto& j = Steps::journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "before fault@6"), j.end());
    // Compares the beginning alone, because the note would carry a frame number.
    EXPECT_EQ(std::count_if(j.begin(), j.end(), [](const std::string& s) { return s.rfind("after fault", 0) == 0; }), 0);
    EXPECT_NE(std::find(j.begin(), j.end(), "second@24"), j.end()) << "the other sequence goes on";
}

TEST_F(Sequences, EndWithTheirOwnerAndWithTheirSceneEvenInTheMiddleOfAWait) {
    c().run(c().longWait());
    // Two equal waits with different owners, so that removing one component and changing the scene
    // each have one to end.
    h.find("d").getComponent<Steps>().run(h.find("d").getComponent<Steps>().longWait());
    h.find("c").removeComponent<Steps>();
    h.frame();
    // The sequence of c is gone with its component, while that of d still waits.
    EXPECT_EQ(h.world().sequences().size(), 1u);
    h.world().requestLoad(1);
    // The load is only requested above; the frame carries it out.
    h.frame();
    EXPECT_EQ(h.world().sequences().size(), 0u);
    // Outlasts the ten-second waits, so a sequence that had survived would have noted that it
    // woke.
    h.seconds(11);
    EXPECT_EQ(std::count_if(Steps::journal().begin(), Steps::journal().end(),
                            [](const std::string& s) { return s.rfind("woke", 0) == 0; }),
              0);
}
