#include "engine/trace.hpp"

#include <algorithm>
#include <cmath>

#include "engine/number_text.hpp"
#include "engine/text.hpp"

namespace sky {

void JsonLine::comma() {
    if (!first_) text_ += ',';
    first_ = false;
}

JsonLine& JsonLine::key(std::string_view k) {
    comma();
    appendString(text_, k);
    text_ += ':';
    return *this;
}

JsonLine& JsonLine::str(std::string_view k, std::string_view v) {
    key(k);
    appendString(text_, v);
    return *this;
}

JsonLine& JsonLine::num(std::string_view k, double v) {
    key(k);
    appendDouble(text_, v);
    return *this;
}

JsonLine& JsonLine::num(std::string_view k, float v) {
    key(k);
    appendFloat(text_, v);
    return *this;
}

JsonLine& JsonLine::integer(std::string_view k, long long v) {
    key(k);
    text_ += std::to_string(v);
    return *this;
}

JsonLine& JsonLine::boolean(std::string_view k, bool v) {
    key(k);
    text_ += v ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::vec(std::string_view k, Vec3 v) {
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
    key(k);
    text_ += '[';
    appendFloat(text_, v.x);
    text_ += ',';
    appendFloat(text_, v.y);
    text_ += ']';
    return *this;
}

JsonLine& JsonLine::null(std::string_view k) {
    key(k);
    text_ += "null";
    return *this;
}

JsonLine& JsonLine::raw(std::string_view k, std::string_view json) {
    key(k);
    text_ += json;
    return *this;
}

JsonLine& JsonLine::beginObject(std::string_view k) {
    key(k);
    text_ += '{';
    first_ = true;
    return *this;
}

JsonLine& JsonLine::endObject() {
    text_ += '}';
    first_ = false;
    return *this;
}

std::string JsonLine::finish() {
    text_ += '}';
    return std::move(text_);
}

void JsonLine::appendString(std::string& out, std::string_view s) {
    // A name or a setting may hold bytes that are not UTF-8; a JSON reader refuses the whole
    // line for one of them.
    std::string cleaned;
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

JsonLine Trace::begin(std::string_view event) const {
    JsonLine line;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", seconds_);
    line.raw("t", buf);
    line.integer("f", frame_);
    line.str("ev", event);
    return line;
}

void Trace::emit(JsonLine& line) const {
    if (sink_) sink_(line.finish());
}

}  // namespace sky
