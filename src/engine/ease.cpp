// The easing curves by their usual names: f(0) = 0 and f(1) = 1 for all but punch, which
// starts and ends at 0 and swings in between.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/float_math.hpp"
#include "platform/tween.hpp"

namespace sky::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness. 7.5625 is 2.75 squared, so the first reaches exactly 1 at t =
// 1/2.75, and each later piece moves t to its own low point and adds that low point's height. For
// t = 0.5 the second piece applies: t becomes about -0.0455, and 0.0156 + 0.75 gives 0.7656.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A sine that grows towards the end. The quarter-period shift s puts the sine at -1 when t is 1,
// which the leading minus turns into 1. The guards make the ends exact: with a period of 0.3 the
// formula alone would start near -0.0005.
float inElastic(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = period / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * fmath::sin((t - s) * (2 * kPi) / period));
}

// The half-turn of inElastic: the swing starts at -1 + 1 = 0 and dies away around 1.
float outElastic(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * fmath::sin((t - s) * (2 * kPi) / period) + 1;
}

// Plays the curve at double speed and half height, then the same piece turned about the middle.
// With inQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
float inSine(float t) { return 1 - fmath::cos(t * kPi / 2); }
// Without the guard the curve would start at 2 to the power -10, about 0.001, instead of 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// The max keeps the root's argument from going negative when t is slightly above 1, which would
// give NaN.
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float inBounce(float t) { return 1 - outBounce(1 - t); }
float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }

// Turns an ease-in into its ease-out: inQuad at 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
float out(float t, float (*in)(float)) { return 1 - in(1 - t); }

// Must stay in the order of the Ease enumerators, with one name for each: easeFromName turns a
// position into an Ease and easeName does the reverse. A missing entry would leave a null pointer
// at the end of the array.
constexpr std::array<const char*, kEaseCount> kNames = {
    "easeInQuad",    "easeOutQuad",   "easeInOutQuad",    "easeInCubic",    "easeOutCubic",   "easeInOutCubic",
    "easeInQuart",   "easeOutQuart",  "easeInOutQuart",   "easeInQuint",    "easeOutQuint",   "easeInOutQuint",
    "easeInSine",    "easeOutSine",   "easeInOutSine",    "easeInExpo",     "easeOutExpo",    "easeInOutExpo",
    "easeInCirc",    "easeOutCirc",   "easeInOutCirc",    "linear",         "spring",         "easeInBounce",
    "easeOutBounce", "easeInOutBounce", "easeInBack",     "easeOutBack",    "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

}  // namespace

// t is not clamped for the curves as a whole, only in the cases that guard themselves; linear at
// 1.2 returns 1.2.
float ease(Ease curve, float t) {
    switch (curve) {
        case Ease::easeInQuad: return inQuad(t);
        case Ease::easeOutQuad: return out(t, inQuad);
        case Ease::easeInOutQuad: return inOut(t, inQuad);
        case Ease::easeInCubic: return inCubic(t);
        case Ease::easeOutCubic: return out(t, inCubic);
        case Ease::easeInOutCubic: return inOut(t, inCubic);
        case Ease::easeInQuart: return inQuart(t);
        case Ease::easeOutQuart: return out(t, inQuart);
        case Ease::easeInOutQuart: return inOut(t, inQuart);
        case Ease::easeInQuint: return inQuint(t);
        case Ease::easeOutQuint: return out(t, inQuint);
        case Ease::easeInOutQuint: return inOut(t, inQuint);
        case Ease::easeInSine: return inSine(t);
        // Equal to out(t, inSine), written directly.
        case Ease::easeOutSine: return fmath::sin(t * kPi / 2);
        case Ease::easeInOutSine: return -(fmath::cos(kPi * t) - 1) / 2;
        case Ease::easeInExpo: return inExpo(t);
        case Ease::easeOutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::easeInOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::easeInCirc: return inCirc(t);
        case Ease::easeOutCirc: return out(t, inCirc);
        case Ease::easeInOutCirc: return inOut(t, inCirc);
        case Ease::linear: return t;
        case Ease::spring: {
            // Clamped because a negative base in pow(1 - v, 2.2) would give NaN. At v = 1 the sine
            // term vanishes and the result is exactly 1.
            const float v = std::clamp(t, 0.0f, 1.0f);
            return (fmath::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
        }
        case Ease::easeInBounce: return inBounce(t);
        case Ease::easeOutBounce: return outBounce(t);
        case Ease::easeInOutBounce: return inOut(t, inBounce);
        case Ease::easeInBack: return inBack(t);
        case Ease::easeOutBack: return out(t, inBack);
        case Ease::easeInOutBack: {
            // Not built with inOut, which halves the height and so would halve the dip. The larger
            // s makes up for that and keeps the swing past each end at about 0.1.
            const float s = kBack * 1.525f;
            const float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            const float w = u - 2;
            return (w * w * ((s + 1) * w + s) + 2) / 2;
        }
        case Ease::easeInElastic: return inElastic(t, 0.3f);
        case Ease::easeOutElastic: return outElastic(t, 0.3f);
        case Ease::easeInOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            const float p = 0.3f * 1.5f;
            const float s = p / 4;
            // u runs from -1 to 1, and both halves give 0.5 at u = 0, so they join without a jump.
            const float u = 2 * t - 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * fmath::sin((u - s) * (2 * kPi) / p);
            return std::pow(2.0f, -10 * u) * fmath::sin((u - s) * (2 * kPi) / p) * 0.5f + 1;
        }
        case Ease::punch: {
            // The formula still leaves a small remainder at t = 1, so the guard is what brings the
            // value back to exactly 0. Between the ends the swing fades quickly; at t = 0.075 the
            // sine is at its top and the value is about 0.59.
            if (t <= 0 || t >= 1) return 0;
            const float period = 0.3f;
            return std::pow(2.0f, -10 * t) * fmath::sin(t * (2 * kPi) / period);
        }
    }
    // Reached only by a value that is none of the enumerators, which then behaves as linear.
    return t;
}

// Matches the whole name without regard to case, so "EASEINQUAD" finds easeInQuad. An empty or
// unknown name throws std::invalid_argument.
Ease easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        const std::string_view candidate = kNames[static_cast<std::size_t>(i)];
        // Equal lengths are also what keeps candidate[k] in range below.
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(candidate[k])) == std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return static_cast<Ease>(i);
    }
    throw std::invalid_argument("unknown ease \"" + std::string(name) + "\"");
}

// The view points at a string literal and so never dangles. The value is used as an index
// unchecked, so it must be one of the enumerators.
std::string_view easeName(Ease e) { return kNames[static_cast<std::size_t>(e)]; }

}  // namespace sky::tween
