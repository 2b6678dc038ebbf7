#pragma once
// The build's version as the grown-ups' corner draws it: one picture a character, from the
// small sheet of "version_" frames of the "gate" collection (digits, small letters, '.', '+'
// and '-'), in a row at the bottom of the corner's panel.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr int kVersionSlots = 24;        // characters at most: the row stays on the panel
inline constexpr float kVersionAdvance = 0.15f;  // world units from one character to the next
inline constexpr float kVersionY = -1.55f;       // the row's height on the corner

// The frame that draws `c`, or nothing for a character the sheet lacks.
inline std::optional<std::string> versionGlyph(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) return "version_" + std::string(1, c);
    if (c >= 'A' && c <= 'Z') return "version_" + std::string(1, static_cast<char>(c - 'A' + 'a'));
    if (c == '.') return "version_dot";
    if (c == '+') return "version_plus";
    if (c == '-') return "version_dash";
    return std::nullopt;
}

// The frames of a version, in order; what the sheet lacks is left out, what the slots cannot
// hold is cut off at the end (the release number comes first and stays whole).
inline std::vector<std::string> versionGlyphs(std::string_view version) {
    std::vector<std::string> out;
    for (char c : version) {
        if (out.size() == static_cast<std::size_t>(kVersionSlots)) break;
        if (auto frame = versionGlyph(c)) out.push_back(*frame);
    }
    return out;
}

}  // namespace game
