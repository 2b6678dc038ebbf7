#pragma once
// The simulation's fixed step, the same on every screen.
namespace sky {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// The longest wait or timed request the engine keeps: a day. Content asks for seconds; a
// longer value, infinity or 3e38 is taken as this, so that no cast to frames overflows.
inline constexpr double kLongestSeconds = 86400.0;

// Seconds as the engine uses them: not a number and negatives are 0, the rest at most a day.
double clampSeconds(double seconds);

// Frames a wait or a timed request of `seconds` lasts: it ends on the first frame at or after.
long long framesFor(double seconds);

}  // namespace sky
