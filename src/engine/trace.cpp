/*
 * Builds JSON lines and keeps the last events in a ring. A JsonLine either writes text at once or,
 * when held, records its calls as bytes that replay later issues again on a text line. With a
 * sink, begin opens the line with clock, frame and event, and emit closes it, sends it and stores
 * a copy if a tail is kept. Without one, a slot from claim receives the held bytes, and lineOf
 * makes text of them when lastLines asks.
 */
#include "engine/trace.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/number_text.hpp"
#include "engine/text.hpp"

namespace sky {

// The buffer is taken over for its storage, not its content. Clearing it also means a held line
// has no opening brace: it contains operations only.
JsonLine JsonLine::held(std::string buffer) {
    JsonLine line;
    line.held_ = true;
    line.text_ = std::move(buffer);
    line.text_.clear();
    return line;
}

void JsonLine::comma() {
    if (!first_) text_ += ',';
    first_ = false;
}

// A held line is a run of operations: a byte naming it, then its key and value, strings as
// their length and bytes, numbers as their bytes.
void JsonLine::hold(Op op, std::string_view k) {
    text_ += static_cast<char>(op);
    holdText(k);
}

// The length goes first as four bytes, so "ab" takes six bytes and may hold any byte, zero
// included.
void JsonLine::holdText(std::string_view v) {
    holdValue(static_cast<std::uint32_t>(v.size()));
    text_ += v;
}

// Copies the value's memory as it is, so T must be trivially copyable and the reader must ask for
// the same T.
template <class T>
void JsonLine::holdValue(const T& v) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    text_.append(bytes, sizeof(T));
}

namespace {

// Walks held bytes from the front, each read dropping what it took. Nothing in the bytes tells a
// value's type except the operation before it, so reads must match the writes in type and order.
// The memcpy is needed because values lie unaligned between strings.
struct HeldReader {
    std::string_view rest;
    template <class T>
    T value() {
        T v;
        std::memcpy(&v, rest.data(), sizeof(T));
        rest.remove_prefix(sizeof(T));
        return v;
    }
    std::string_view text() {
        const auto n = value<std::uint32_t>();
        std::string_view t = rest.substr(0, n);
        rest.remove_prefix(n);
        return t;
    }
};

}  // namespace

// Each operation calls the method that recorded it, so commas and escaping are settled by the
// target line. A new Op needs a case here that reads exactly what its method held; otherwise all
// later operations are read from the wrong place.
void JsonLine::replay(std::string_view held, JsonLine& into) {
    HeldReader in{held};
    while (!in.rest.empty()) {
        const auto op = static_cast<Op>(in.rest.front());
        in.rest.remove_prefix(1);
        const std::string_view k = in.text();
        switch (op) {
            case Op::key: into.key(k); break;
            case Op::str: into.str(k, in.text()); break;
            case Op::num64: into.num(k, in.value<double>()); break;
            case Op::num32: into.num(k, in.value<float>()); break;
            case Op::integer: into.integer(k, in.value<long long>()); break;
            case Op::boolean: into.boolean(k, in.value<bool>()); break;
            case Op::vec3: into.vec(k, in.value<Vec3>()); break;
            case Op::vec2: into.vec(k, in.value<Vec2>()); break;
            case Op::null: into.null(k); break;
            case Op::raw: into.raw(k, in.text()); break;
            case Op::beginObject: into.beginObject(k); break;
            case Op::endObject: into.endObject(); break;
        }
    }
}

// In text mode the value methods call this for the comma, name and colon, then add the value. In
// held mode they must return before that call, or a separate key operation would be recorded as
// well.
JsonLine& JsonLine::key(std::string_view k) {
    if (held_) {
        hold(Op::key, k);
        return *this;
    }
    comma();
    appendString(text_, k);
    text_ += ':';
    return *this;
}

JsonLine& JsonLine::str(std::string_view k, std::string_view v) {
    if (held_) {
        hold(Op::str, k);
        holdText(v);
        return *this;
    }
    key(k);
    appendString(text_, v);
    return *this;
}

JsonLine& JsonLine::num(std::string_view k, double v) {
    if (held_) {
        hold(Op::num64, k);
        holdValue(v);
        return *this;
    }
    key(k);
    appendDouble(text_, v);
    return *this;
}

// Floats have their own operation because widening to double would change the text: 0.1f would
// print as 0.10000000149011612 instead of 0.1.
JsonLine& JsonLine::num(std::string_view k, float v) {
    if (held_) {
        hold(Op::num32, k);
        holdValue(v);
        return *this;
    }
    key(k);
    appendFloat(text_, v);
    return *this;
}

JsonLine& JsonLine::integer(std::string_view k, long long v) {
    if (held_) {
        hold(Op::integer, k);
        holdValue(v);
        return *this;
    }
    key(k);
    text_ += std::to_string(v);
    return *this;
}

JsonLine& JsonLine::boolean(std::string_view k, bool v) {
    if (held_) {
        hold(Op::boolean, k);
        holdValue(v);
        return *this;
    }
    key(k);
    text_ += v ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::vec(std::string_view k, Vec3 v) {
    if (held_) {
        hold(Op::vec3, k);
        holdValue(v);
        return *this;
    }
    key(k);
    text_ += '[';
    appendFloat(text_, v.x);
    text_ += ',';
    appendFloat(text_, v.y);
    text_ += ',';
    appendFloat(text_, v.z);
    text_ += ']';
    return *this;
}

JsonLine& JsonLine::vec(std::string_view k, Vec2 v) {
    if (held_) {
        hold(Op::vec2, k);
        holdValue(v);
        return *this;
    }
    key(k);
    text_ += '[';
    appendFloat(text_, v.x);
    text_ += ',';
    appendFloat(text_, v.y);
    text_ += ']';
    return *this;
}

JsonLine& JsonLine::null(std::string_view k) {
    if (held_) {
        hold(Op::null, k);
        return *this;
    }
    key(k);
    text_ += "null";
    return *this;
}

// The value is inserted without quoting or escaping, so the caller must pass complete, valid JSON.
JsonLine& JsonLine::raw(std::string_view k, std::string_view json) {
    if (held_) {
        hold(Op::raw, k);
        holdText(json);
        return *this;
    }
    key(k);
    text_ += json;
    return *this;
}

JsonLine& JsonLine::beginObject(std::string_view k) {
    if (held_) {
        hold(Op::beginObject, k);
        return *this;
    }
    key(k);
    text_ += '{';
    // The first member inside the new object takes no comma.
    first_ = true;
    return *this;
}

JsonLine& JsonLine::endObject() {
    if (held_) {
        hold(Op::endObject, {});
        return *this;
    }
    text_ += '}';
    // Set even if the nested object was empty, so that the next member gets its comma:
    // {"a":{},"b":1.
    first_ = false;
    return *this;
}

// Moves the text out, so the line is spent after this call.
std::string JsonLine::finish() {
    text_ += '}';
    return std::move(text_);
}

void JsonLine::appendString(std::string& out, std::string_view s) {
    // A name or a setting may hold bytes that are not UTF-8; a JSON reader refuses the whole
    // line for one of them.
    std::string cleaned;
    // Plain ASCII skips the copy. Otherwise s is pointed at cleaned, which therefore has to live
    // until the loop below ends.
    if (std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        appendUtf8(cleaned, s);
        s = cleaned;
    }
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonLine::appendFloat(std::string& out, float v) {
    // JSON has no way to write NaN or infinity as a number.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) v = 0;  // no "-0"
    appendShortest(out, v);
}

void JsonLine::appendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) v = 0;
    appendShortest(out, v);
}

JsonLine Trace::begin(std::string_view event) {
    JsonLine line;
    // The clock text is made again only when the seconds change. Comparing bytes instead of values
    // lets a NaN match itself, and the empty test covers the first line, when both clocks still
    // hold 0.
    if (clockText_.empty() || std::memcmp(&clockTextSeconds_, &seconds_, sizeof seconds_) != 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", seconds_);
        clockText_ = buf;
        clockTextSeconds_ = seconds_;
    }
    line.raw("t", clockText_);
    line.integer("f", frame_);
    line.str("ev", event);
    return line;
}

void Trace::emit(JsonLine& line) {
    std::string text = line.finish();
    sink_(text);
    // The sink has already seen the text, so it can be moved into the ring. The event is left
    // empty because the finished line contains it.
    if (tailSize_ > 0) tail_[claim({}, true)].body = std::move(text);
}

// Drops whatever was kept before; a count of 0 turns the tail off.
void Trace::keepLast(std::size_t count) {
    tail_.assign(count, Kept{});
    tailSize_ = count;
    tailNext_ = 0;
    tailCount_ = 0;
}

// Needs tailSize_ above 0, as the index wraps by that size. When the ring is full, the slot handed
// out is the oldest entry, which is overwritten.
std::size_t Trace::claim(std::string_view event, bool text) {
    const std::size_t slot = tailNext_;
    Kept& k = tail_[slot];
    k.frame = frame_;
    k.seconds = seconds_;
    k.text = text;
    k.event.assign(event);
    k.body.clear();
    tailNext_ = (tailNext_ + 1) % tailSize_;
    tailCount_ = std::min(tailCount_ + 1, tailSize_);
    return slot;
}

std::string Trace::lineOf(const Kept& kept) const {
    if (kept.text) return kept.body;
    // A temporary Trace set to the kept clock writes the same t, f and ev that begin would have
    // written when the event happened.
    Trace clock;
    clock.setClock(kept.frame, kept.seconds);
    JsonLine line = clock.begin(kept.event);
    JsonLine::replay(kept.body, line);
    return line.finish();
}

std::vector<std::string> Trace::lastLines() const {
    std::vector<std::string> lines;
    // Finds the oldest entry. With 4 slots and 2 used, next is 2 and (2 + 4 - 2) % 4 gives 0; once
    // all 4 are used, it gives next itself. The max avoids a division by zero when no tail is
    // kept.
    const std::size_t first = (tailNext_ + tailSize_ - tailCount_) % std::max<std::size_t>(tailSize_, 1);
    for (std::size_t i = 0; i < tailCount_; ++i) lines.push_back(lineOf(tail_[(first + i) % tailSize_]));
    return lines;
}

}  // namespace sky
