#pragma once
// Where the tools wait in the tray, in the repair scene's local coordinates. The first tray
// has a place for each cleaning tool; the two later trays share three places, so a tool of
// the last group lands where one of the group before it stood.
#include "game/repair/place.hpp"

namespace game::tray {

// "tool1" ... "tool4", where the scenes author them.
inline constexpr Place kTool1{-3.851063f, -2.435501f};
inline constexpr Place kTool2{-1.358371f, -2.490988f};
inline constexpr Place kTool3{1.020095f, -2.536035f};
inline constexpr Place kTool4{3.38811f, -2.312793f};

inline constexpr Place kLeft{-2.636398f, -2.41125f};   // "tool5", then "tool8"
inline constexpr Place kMiddle{0.05633801f, -2.34f};   // "tool6"
inline constexpr Place kRight{3.186757f, -2.071468f};  // "tool7", then "tool9"

}  // namespace game::tray
