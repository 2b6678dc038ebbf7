#pragma once
// The analytics service as the game sees it: initialise, then progression events.
#include <optional>
#include <string_view>

namespace sky {

enum class Progression { start, complete };

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void initialize() = 0;
    virtual void progression(Progression status, std::string_view name, std::optional<int> score = std::nullopt) = 0;
};

}  // namespace sky
