#pragma once
// Seeded random numbers that come out the same with every standard library. The generator's
// output is fixed by the language, but each library draws integers and reals from it its own
// way, so a seed that replays one run on the desktop would take another course in the browser.
// The draws below are written out here; they are the ones the desktop's library made when the
// recorded seeds were found, so those seeds keep replaying the same runs.
#include <cstdint>
#include <random>

namespace sky {

class Random {
public:
    explicit Random(std::uint64_t seed) : generator_(seed) {}

    // An integer in [lo, hi], both ends included, every value equally likely.
    int between(int lo, int hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
        return static_cast<int>(static_cast<std::uint64_t>(lo) + below(span + 1));
    }

    // A real from lo up to hi (hi itself only where the product rounds up to it).
    float uniform(float lo, float hi) {
        // Kept as separate statements so that no compiler fuses them into one rounding.
        const float width = hi - lo;
        const float scaled = unit() * width;
        return scaled + lo;
    }

    // A real in [0, 1): the draw scaled down by 2^64, never rounded up to 1.
    float unit() {
        const float u = static_cast<float>(generator_()) * 0x1p-64f;
        return u < 1.0f ? u : 0x1.fffffep-1f;
    }

    std::uint64_t next() { return generator_(); }

private:
    // Lemire's multiply-and-shift: the high half of draw * range, redrawn in the rare case where
    // the low half shows that this draw would favour some values.
    std::uint64_t below(std::uint64_t range) {
        std::uint64_t low = 0;
        std::uint64_t high = multiply(generator_(), range, low);
        if (low < range) {
            const std::uint64_t threshold = (0 - range) % range;
            while (low < threshold) high = multiply(generator_(), range, low);
        }
        return high;
    }

    // The 128-bit product of a and b, as its high half (returned) and its low half.
    static std::uint64_t multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& low) {
        const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        low = (middle << 32) | (p00 & 0xFFFFFFFFu);
        return p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    }

    std::mt19937_64 generator_;
};

}  // namespace sky
