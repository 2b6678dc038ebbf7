#pragma once
// Sine, cosine and hypotenuse of floats that come out the same with every C library. The
// libraries' own float versions disagree in the last bit on about one input in a hundred
// (sine and cosine) or eight (hypotenuse), enough to move a contact by a frame between the
// desktop and the browser. These work in double precision with nothing but IEEE arithmetic
// (which every platform rounds alike) and round once to float.
#include <cmath>

namespace sky::fmath {

namespace detail {

// sin and cos of r in [-pi/4, pi/4] by their series; the first term left out is below 1e-19.
inline double sinSeries(double r) {
    const double r2 = r * r;
    double s = 1.0 / 1307674368000.0;  // 1/15!
    s = s * -r2 + 1.0 / 6227020800.0;
    s = s * -r2 + 1.0 / 39916800.0;
    s = s * -r2 + 1.0 / 362880.0;
    s = s * -r2 + 1.0 / 5040.0;
    s = s * -r2 + 1.0 / 120.0;
    s = s * -r2 + 1.0 / 6.0;
    return r - r * r2 * s;
}

inline double cosSeries(double r) {
    const double r2 = r * r;
    double c = 1.0 / 20922789888000.0;  // 1/16!
    c = c * -r2 + 1.0 / 87178291200.0;
    c = c * -r2 + 1.0 / 479001600.0;
    c = c * -r2 + 1.0 / 3628800.0;
    c = c * -r2 + 1.0 / 40320.0;
    c = c * -r2 + 1.0 / 720.0;
    c = c * -r2 + 1.0 / 24.0;
    return 1.0 - r2 * (0.5 - r2 * c);
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more far out); pi/2 in three parts so that
// k * part is exact for the angles a game turns through.
inline double reduce(double x, long long& k) {
    constexpr double kTwoOverPi = 0.636619772367581343076;
    constexpr double kPart1 = 1.57079632673412561417e+00;  // the first 33 bits of pi/2
    constexpr double kPart2 = 6.07710050630396597660e-11;  // the next 33 bits
    constexpr double kPart3 = 2.02226624879595063154e-21;  // the rest
    const double q = std::floor(x * kTwoOverPi + 0.5);
    k = static_cast<long long>(q);
    return ((x - q * kPart1) - q * kPart2) - q * kPart3;
}

inline double sinCos(double x, bool cosine) {
    // Most things in a scene are not turned at all.
    if (x == 0) return cosine ? 1.0 : x;
    long long k = 0;
    const double r = std::fabs(x) <= 0.785398163397448 ? x : reduce(x, k);
    const long long quadrant = (k + (cosine ? 1 : 0)) & 3;
    switch (quadrant) {
        case 0: return sinSeries(r);
        case 1: return cosSeries(r);
        case 2: return -sinSeries(r);
        default: return -cosSeries(r);
    }
}

}  // namespace detail

inline float sin(float x) {
    if (!std::isfinite(x)) return x - x;  // NaN
    return static_cast<float>(detail::sinCos(x, false));
}

inline float cos(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(detail::sinCos(x, true));
}

// Both squares are exact in double; the sum rounds once and the square root is exact-rounded.
inline float hypot(float a, float b) {
    const double da = a, db = b;
    return static_cast<float>(std::sqrt(da * da + db * db));
}

}  // namespace sky::fmath
