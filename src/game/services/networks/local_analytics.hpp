#pragma once
// The analytics client players get: it sends nothing anywhere. Each progression event becomes
// one JSON line of "analytics.jsonl" in the persistent-data directory and an entry of the
// trace. No identifier of the player or the device is written.
#include "platform/analytics.hpp"
#include "platform/services.hpp"

namespace game {

class LocalAnalytics : public sky::Analytics {
public:
    explicit LocalAnalytics(sky::Platform& platform) : platform_(platform) {}
    void initialize() override;
    void progression(sky::Progression status, std::string_view name, std::optional<int> score = std::nullopt) override;

private:
    sky::Platform& platform_;
};

}  // namespace game
