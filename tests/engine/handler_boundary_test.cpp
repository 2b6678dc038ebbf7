// Wherever the engine enters game code, one policy: an authoring fault ends the handler and is
// reported under its name; any other exception passes to the caller unreported; and either way
// the world takes the next event as if nothing had happened.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/sequence_runner.hpp"
#include "support/harness.hpp"

using namespace test;

namespace {

enum class Throw { fault, bug };

// Throws the chosen kind from each way into game code: a method by name, a press, a sequence's
// first step (inside the method that starts it) and a later step.
class Thrower : public sky::Component {
public:
    static constexpr std::string_view kTypeName = "Thrower";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override {
        static const auto table = sky::MethodTable::of<Thrower>({
            {"now", &Thrower::now},
            {"first", &Thrower::first},
            {"later", &Thrower::later},
        });
        return table;
    }
    bool handlesPointer() const override { return true; }
    void onPress() override { fail(); }

    void now() { fail(); }
    void first() {
        run(throwAtOnce());
        notes.push_back("after run");
    }
    void later() { run(throwAfterWait()); }

    sky::Sequence throwAtOnce() {
        fail();
        co_return;
    }
    sky::Sequence throwAfterWait() {
        co_await sky::wait(0.1f);
        fail();
    }

    void fail() {
        if (kind == Throw::bug) throw std::logic_error("bug in the code");
        object("nowhere").setActive(false);
    }

    Throw kind = Throw::fault;
    std::vector<std::string> notes;
};

struct Entry {
    const char* handler;  // the name a fault is reported under
    void (*enter)(Harness&);
};

const Entry kEntries[] = {
    {"Thrower.now", [](Harness& h) { h.find("a").send("now"); }},
    {"Thrower.press (a)", [](Harness& h) { h.press("a"); }},
    {"Thrower.throwAtOnce", [](Harness& h) { h.find("a").send("first"); }},
    {"Thrower.throwAfterWait", [](Harness& h) {
         h.find("a").send("later");
         h.seconds(0.2);
     }},
};

class HandlerBoundary : public ::testing::Test {
protected:
    HandlerBoundary() : h([] {
        sky::ComponentRegistry r;
        r.add<Thrower>();
        return r;
    }()) {
        h.scene(0, R"([{"name": "a", "sprite": {"collection": "test", "frame": "box"}, "components": [{"type": "Thrower"}]}])");
        h.load(0);
        h.frame();
    }
    Thrower& thrower() { return h.find("a").getComponent<Thrower>(); }
    // The next event, with an authoring fault in it: contained and reported as always.
    void expectNextEventContained() {
        thrower().kind = Throw::fault;
        const auto before = h.faults().size();
        EXPECT_NO_THROW(h.find("a").send("now"));
        EXPECT_NO_THROW(h.press("a"));
        ASSERT_EQ(h.faults().size(), before + 2);
        EXPECT_EQ(h.faults().back(), "authoring fault in Thrower.press (a): no object named \"nowhere\"");
    }
    Harness h;
};

}  // namespace

TEST_F(HandlerBoundary, AnAuthoringFaultIsReportedUnderTheHandlerThatRanIntoIt) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.handler);
        const auto before = h.faults().size();
        EXPECT_NO_THROW(e.enter(h));
        ASSERT_EQ(h.faults().size(), before + 1);
        EXPECT_EQ(h.faults().back(), std::string("authoring fault in ") + e.handler + ": no object named \"nowhere\"");
        EXPECT_EQ(h.world().sequences().size(), 0u);
    }
    // A sequence step is a boundary of its own: the method that started it goes on.
    EXPECT_EQ(thrower().notes, (std::vector<std::string>{"after run"}));
}

TEST_F(HandlerBoundary, AnyOtherExceptionPassesUnreportedAndTheWorldTakesTheNextEvent) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.handler);
        h.clearTrace();
        thrower().kind = Throw::bug;
        EXPECT_THROW(e.enter(h), std::logic_error);
        EXPECT_TRUE(h.faults().empty()) << "a fault in the code is not the scene's";
        EXPECT_EQ(h.world().sequences().size(), 0u) << "the sequence that threw has ended";
        h.frames(12);  // a sequence that threw is not resumed
        expectNextEventContained();
        h.release();
    }
}
