#pragma once
// The physics layers on which the repair steps arm marks for a later tool. The scenes pair
// each of them with the layer of that tool alone, so its contact counter reaches only them.
namespace game::marks {

inline constexpr int kSprayedDirt = 9;  // "dust" 1 to 54 once sprayed, for the brush
inline constexpr int kDrops = 10;       // "drop" 1 to 20, for the drying cloth
inline constexpr int kPencilDust = 11;  // "pencildust" 1 to 20, for the duster

}  // namespace game::marks
