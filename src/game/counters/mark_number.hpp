#pragma once
// Some counters react only to a numbered family of marks ("germ1" … "germ4"): the number of
// the mark when the name is exactly one of them, nothing for any other name ("germ5", "germ01").
#include <optional>
#include <string_view>

#include "game/common/behaviour.hpp"

namespace game {

inline std::optional<int> markNumber(std::string_view name, std::string_view family, int last) {
    for (int n = 1; n <= last; ++n)
        if (name == Behaviour::numbered(family, n)) return n;
    return std::nullopt;
}

}  // namespace game
