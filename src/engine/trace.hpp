#pragma once
// The trace: one JSON object a line (JSON Lines), each with the simulated time `t`, the frame
// number `f` and the event name `ev`. Values are written by hand so that floats print in
// their shortest exact form and the same run gives the same bytes.
#include <concepts>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fields.hpp"
#include "platform/math.hpp"

namespace sky {

// Builds one JSON object.
class JsonLine {
public:
    JsonLine& key(std::string_view k);
    JsonLine& str(std::string_view k, std::string_view v);
    JsonLine& num(std::string_view k, double v);
    JsonLine& num(std::string_view k, float v);
    JsonLine& integer(std::string_view k, long long v);
    JsonLine& boolean(std::string_view k, bool v);
    JsonLine& vec(std::string_view k, Vec3 v);
    JsonLine& vec(std::string_view k, Vec2 v);
    JsonLine& null(std::string_view k);
    JsonLine& raw(std::string_view k, std::string_view json);
    JsonLine& beginObject(std::string_view k);
    JsonLine& endObject();
    std::string finish();

    static void appendString(std::string& out, std::string_view s);
    static void appendFloat(std::string& out, float v);
    static void appendDouble(std::string& out, double v);

private:
    void comma();
    std::string text_ = "{";
    bool first_ = true;
};

// A FieldSink writing into a JsonLine object.
class JsonFields : public FieldSink {
public:
    explicit JsonFields(JsonLine& line) : line_(line) {}
    void field(std::string_view name, int value) override { line_.integer(name, value); }
    void field(std::string_view name, float value) override { line_.num(name, value); }
    void field(std::string_view name, bool value) override { line_.boolean(name, value); }
    void field(std::string_view name, std::string_view value) override { line_.str(name, value); }
    void field(std::string_view name, Vec2 value) override { line_.vec(name, value); }
    void field(std::string_view name, Vec3 value) override { line_.vec(name, value); }
    using FieldSink::field;

private:
    JsonLine& line_;
};

class Trace {
public:
    // Each line goes to the sink (a file, standard output, a test's buffer). No sink: nothing
    // is formatted at all.
    using Sink = std::function<void(std::string_view line)>;
    void setSink(Sink sink) { sink_ = std::move(sink); }
    bool enabled() const { return static_cast<bool>(sink_); }
    void setClock(long long frame, double seconds) {
        frame_ = frame;
        seconds_ = seconds;
    }

    // Writes one line: t, f and ev, then the fields that fill adds. When the trace is off
    // nothing is built and fill is not called, so it may look up what it writes.
    template <std::invocable<JsonLine&> Fill>
    void record(std::string_view event, Fill&& fill) const {
        if (!enabled()) return;
        JsonLine line = begin(event);
        std::forward<Fill>(fill)(line);
        emit(line);
    }
    void record(std::string_view event) const {
        record(event, [](JsonLine&) {});
    }

private:
    JsonLine begin(std::string_view event) const;
    void emit(JsonLine& line) const;

    Sink sink_;
    long long frame_ = 0;
    double seconds_ = 0;
};

}  // namespace sky
