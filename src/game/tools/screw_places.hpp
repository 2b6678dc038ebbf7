#pragma once
// The five screws the screwdriver removes one after another: where its target is, where the
// tool snaps to when it gets there, and where the hint hand points while it is held.
#include <array>
#include <optional>
#include <string_view>

namespace game {

struct ScrewPlace {
    std::string_view target;
    float dropX, dropY;
    float handX, handY;
};

// For screwCount 1 to 5; any other count has no place, so the screwdriver has no target.
inline std::optional<ScrewPlace> screwPlace(int screwCount) {
    static constexpr std::array<ScrewPlace, 5> places{{
        {"rect1", 0.2012309f, -1.224884f, 0.37f, -0.6754975f},
        {"rect1", -0.5134746f, -1.111695f, -0.3135034f, -0.5813623f},
        {"rect1", 0.3144197f, -0.6977478f, 0.4968779f, -0.1966359f},
        {"rect2", -3.442738f, -1.235475f, -3.323476f, -0.6926126f},
        {"rect2", -3.334036f, -0.6410122f, -3.187689f, -0.1537049f},
    }};
    if (screwCount < 1 || screwCount > 5) return std::nullopt;
    return places[static_cast<std::size_t>(screwCount - 1)];
}

}  // namespace game
