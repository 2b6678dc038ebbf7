#include "game/services/networks/local_analytics.hpp"

#include <cstdio>
#include <string>

namespace game {

namespace {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string_view statusName(sky::Progression status) {
    return status == sky::Progression::start ? "start" : "complete";
}

}  // namespace

void LocalAnalytics::initialize() {
    // The service's keys are settings; whether both are there is all that is told.
    const bool keyed = platform_.setting("analyticsGameKey").has_value() && platform_.setting("analyticsSecretKey").has_value();
    platform_.recordAnalytics("initialize", keyed ? "keyed" : "no keys", "", std::nullopt);
}

void LocalAnalytics::progression(sky::Progression status, std::string_view name, std::optional<int> score) {
    const std::string line = "{\"event\":\"progression\",\"status\":\"" + std::string(statusName(status)) +
                             "\",\"name\":" + jsonString(name) +
                             ",\"score\":" + (score ? std::to_string(*score) : std::string("null")) + "}";
    // A line that cannot be written is lost, never half written; the platform tells the log.
    platform_.appendLine("analytics.jsonl", line);
    platform_.recordAnalytics("progression", statusName(status), name, score);
}

}  // namespace game
