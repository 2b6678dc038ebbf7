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
#include <vector>

#include "platform/fields.hpp"
#include "platform/math.hpp"

namespace sky {

// Builds one JSON object. A held line keeps what it is given as plain values instead, to be
// made text later (by replay) only if someone asks to read it.
class JsonLine {
public:
    JsonLine() = default;
    static JsonLine held(std::string buffer);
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

    // A held line's values, for reuse of its buffer; and those values written into a line.
    std::string takeHeld() { return std::move(text_); }
    static void replay(std::string_view held, JsonLine& into);

private:
    enum class Op : char { key, str, num64, num32, integer, boolean, vec3, vec2, null, raw, beginObject, endObject };
    void comma();
    void hold(Op op, std::string_view k);
    void holdText(std::string_view v);
    template <class T>
    void holdValue(const T& v);

    std::string text_ = "{";
    bool first_ = true;
    bool held_ = false;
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
    // Someone listens: a sink, a watcher or a kept tail.
    bool enabled() const { return sink_ || watch_ || tailSize_ > 0; }
    // Told the name of every event as it happens.
    void setWatch(std::function<void(std::string_view event)> watch) { watch_ = std::move(watch); }
    // Keeps the last `count` events, to be read with lastLines. Without a sink they are held
    // as their values and made text only when read: a run that writes no trace can still tell
    // how it ended, without paying to format every number on the way.
    void keepLast(std::size_t count);
    std::vector<std::string> lastLines() const;
    void setClock(long long frame, double seconds) {
        frame_ = frame;
        seconds_ = seconds;
    }

    // Writes one line: t, f and ev, then the fields that fill adds. When the trace is off
    // nothing is built and fill is not called, so it may look up what it writes.
    template <std::invocable<JsonLine&> Fill>
    void record(std::string_view event, Fill&& fill) {
        if (!enabled()) return;
        if (watch_) watch_(event);
        if (sink_) {
            JsonLine line = begin(event);
            std::forward<Fill>(fill)(line);
            emit(line);
        } else if (tailSize_ > 0) {
            const std::size_t slot = claim(event, false);
            JsonLine line = JsonLine::held(std::move(tail_[slot].body));
            std::forward<Fill>(fill)(line);
            tail_[slot].body = line.takeHeld();
        }
    }
    void record(std::string_view event) {
        record(event, [](JsonLine&) {});
    }

private:
    struct Kept {
        long long frame = 0;
        double seconds = 0;
        bool text = false;  // body is the finished line, not held values
        std::string event;
        std::string body;
    };
    JsonLine begin(std::string_view event);
    void emit(JsonLine& line);
    // The ring's next slot, its clock and event set, its body emptied.
    std::size_t claim(std::string_view event, bool text);
    std::string lineOf(const Kept& kept) const;

    Sink sink_;
    std::function<void(std::string_view)> watch_;
    std::vector<Kept> tail_;  // a ring: tailNext_ is the oldest once it is full
    std::size_t tailSize_ = 0, tailNext_ = 0, tailCount_ = 0;
    long long frame_ = 0;
    double seconds_ = 0;
    // The clock as text, made once for all the lines of a frame.
    std::string clockText_;
    double clockTextSeconds_ = 0;
};

}  // namespace sky
