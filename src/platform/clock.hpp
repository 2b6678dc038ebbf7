#pragma once
// The simulation's fixed step, the same on every screen.
namespace sky {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Frames a wait or a timed request of `seconds` lasts: it ends on the first frame at or after.
long long framesFor(double seconds);

}  // namespace sky
