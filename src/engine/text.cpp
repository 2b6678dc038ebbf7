/*
 * Shortens text for messages and repairs text that is not UTF-8. appendUtf8 walks its input and
 * asks sequenceLength at each position: a valid sequence is copied whole, anything else becomes
 * one replacement character. shortText only looks for a character boundary and repairs nothing.
 */
#include "engine/text.hpp"

namespace sky {

namespace {

// Length of the UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t sequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t n;
    unsigned int min;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4, min = 0x10000;
    else return 0;
    if (s.size() < n) return 0;
    // Keeps the lead byte's payload bits: for E2 82 AC, n is 3, the mask is 0x0F, and the code
    // grows from 0x2 to 0x20AC.
    unsigned int code = lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return n;
}

}  // namespace

std::string shortText(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void appendUtf8(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = sequenceLength(text.substr(i));
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Steps one byte only, so a valid character right after a broken lead byte is still
            // found.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
}

}  // namespace sky
