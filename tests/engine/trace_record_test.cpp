// One trace line per event: the clock, the event name and the event's own fields, and nothing at
// all while no one listens (a line's fields may look up objects that are gone by then).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/trace.hpp"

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

TEST(TraceRecord, WithoutASinkTheFieldsAreNeverBuilt) {
    sky::Trace trace;
    bool built = false;
    trace.record("state", [&](sky::JsonLine&) { built = true; });
    EXPECT_FALSE(built);
    trace.setSink([](std::string_view) {});
    trace.record("state", [&](sky::JsonLine&) { built = true; });
    EXPECT_TRUE(built);
}
