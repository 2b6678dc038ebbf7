/*
 * Grades a case's error message, testing first that it names the place of the fault and then its
 * length, and remembers the first trace line that does not parse as JSON; both quote text only in
 * shortened form.
 */
#include "checks.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "sandbox.hpp"

namespace fuzz {

std::string shortened(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    return std::string(text.substr(0, max)) + "... (" + std::to_string(text.size()) + " bytes)";
}

int judgeMessage(std::string_view message, std::string_view where, std::string_view orHolds) {
    const bool named = message.starts_with(where) || (!orHolds.empty() && message.find(orHolds) != std::string_view::npos);
    if (!named) {
        std::fprintf(stderr, "message names nothing: %s\n", shortened(message).c_str());
        return kUnnamed;
    }
    // Tested last, so a message that is both unnamed and too long counts as unnamed.
    if (message.size() > kLongestMessage) {
        std::fprintf(stderr, "message of %zu bytes: %s\n", message.size(), shortened(message).c_str());
        return kLongMessage;
    }
    return kRefused;
}

void TraceCheck::line(std::string_view text) {
    if (!bad_.empty()) return;
    if (!nlohmann::json::accept(text)) bad_ = shortened(text);
}

}  // namespace fuzz
