// One trace line per event: the clock, the event name and the event's own fields, and nothing at
// all while no one listens (a line's fields may look up objects that are gone by then).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/trace.hpp"

// The clock stays set until it is set again, so each record takes the frame and seconds given
// last. Seconds are written to four decimals: 91 / 60 = 1.51666... comes out as 1.5167. An event
// recorded without a callback still gets its clock and name.
TEST(TraceRecord, WritesTheClockTheEventAndItsFieldsAsOneLine) {
    sky::Trace trace;
    std::vector<std::string> lines;
    trace.setSink([&](std::string_view line) { lines.emplace_back(line); });
    trace.setClock(90, 1.5);
    trace.record("url", [](sky::JsonLine& line) { line.str("url", "https://example.org/a\"b"); });
    trace.setClock(91, 91.0 / 60.0);
    trace.record("quit");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"t":1.5000,"f":90,"ev":"url","url":"https://example.org/a\"b"})",
                         R"({"t":1.5167,"f":91,"ev":"quit"})",
                     }));
}

// The callback that adds the fields runs inside record, and only when something wants the event.
// The same event is recorded twice, so the sink is the only difference between the two outcomes.
TEST(TraceRecord, WithoutASinkTheFieldsAreNeverBuilt) {
    sky::Trace trace;
    bool built = false;
    trace.record("state", [&](sky::JsonLine&) { built = true; });
    EXPECT_FALSE(built);
    trace.setSink([](std::string_view) {});
    trace.record("state", [&](sky::JsonLine&) { built = true; });
    EXPECT_TRUE(built);
}

namespace {

// One of each kind of field, with the awkward values: quotes, control and non-UTF-8 bytes,
// negative zero, infinities, and a nested object.
void recordAwkwardEvents(sky::Trace& trace) {
    trace.setClock(7, 7.0 / 60.0);
    trace.record("mixed", [](sky::JsonLine& line) {
        // The space after each hex escape matters: the escape takes in every hex digit that
        // follows it, so a letter such as a or b right behind it would change the byte.
        line.str("text", "a \"quoted\"\n\ttab \x01 and \xff bytes")
            .num("d", 0.1)
            .num("f", 1e-7f)
            .num("negzero", -0.0f)
            .num("inf", std::numeric_limits<double>::infinity())
            .integer("i", -1234567890123LL)
            .boolean("yes", true)
            .vec("at", sky::Vec3{1.5f, -2.25f, 3e38f})
            .vec("size", sky::Vec2{0.3f, 16777217.0f})
            .null("none")
            .raw("json", "[1,2]");
        // endObject hands back the outer line, so "after" lands beside "inner" and not within it.
        line.beginObject("inner").str("k", "v").num("n", 2.5f).endObject().integer("after", 1);
    });
    trace.setClock(8, 8.0 / 60.0);
    trace.record("quit");
    trace.record("empty", [](sky::JsonLine& line) { line.str("", ""); });
}

}  // namespace

// The sink's lines serve as the reference, so a change in formatting shows here only if the two
// routes come to differ.
TEST(TraceRecord, KeptEventsReadBackAsTheLinesASinkWouldHaveWritten) {
    sky::Trace written;
    std::vector<std::string> lines;
    written.setSink([&](std::string_view line) { lines.emplace_back(line); });
    written.keepLast(10);
    recordAwkwardEvents(written);
    // Without this count, two empty lists would compare equal and the checks below would pass on
    // nothing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(written.lastLines(), lines) << "kept beside a sink";

    sky::Trace held;
    held.keepLast(10);
    recordAwkwardEvents(held);
    EXPECT_EQ(held.lastLines(), lines) << "held without a sink, formatted when read";
}

TEST(TraceRecord, KeepsOnlyTheLastEventsInOrderAndWatchesEveryOne) {
    sky::Trace trace;
    std::vector<std::string> seen;
    trace.setWatch([&](std::string_view event) { seen.emplace_back(event); });
    trace.keepLast(3);
    EXPECT_TRUE(trace.lastLines().empty());
    for (int i = 1; i <= 5; ++i) {
        trace.setClock(i, i / 60.0);
        trace.record("step", [i](sky::JsonLine& line) { line.integer("n", i); });
        // Two events against a limit of three: both come back, oldest first, with nothing filling
        // the free place.
        if (i == 2) {
            EXPECT_EQ(trace.lastLines(), (std::vector<std::string>{R"({"t":0.0167,"f":1,"ev":"step","n":1})",
                                                                   R"({"t":0.0333,"f":2,"ev":"step","n":2})"}));
        }
    }
    EXPECT_EQ(trace.lastLines(), (std::vector<std::string>{R"({"t":0.0500,"f":3,"ev":"step","n":3})",
                                                           R"({"t":0.0667,"f":4,"ev":"step","n":4})",
                                                           R"({"t":0.0833,"f":5,"ev":"step","n":5})"}));
    // The watch gets all five names, including the two events that have dropped out of the kept
    // ones, and it needs no sink.
    EXPECT_EQ(seen, std::vector<std::string>(5, "step"));
}
