#pragma once
// Where the colour, tail and next buttons come to rest at the end of the repair.
#include "game/repair/place.hpp"

namespace game::finishing {

inline constexpr Place kColourButton{2.40762f, -2.16664f};
inline constexpr Place kTailButton{-2.534948f, -2.384063f};
inline constexpr float kNextButtonX = 4.042183f;  // it slides in along x alone, in world coordinates

}  // namespace game::finishing
