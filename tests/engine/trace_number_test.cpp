// Trace numbers must read the same on the desktop and in the browser, whose library has no
// floating-point to_chars: the trace's own writer has to give to_chars' text exactly.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>

#include "engine/trace.hpp"

namespace {

template <class T>
std::string viaToChars(T v) {
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

template <class T>
std::string viaTrace(T v) {
    std::string out;
    if constexpr (std::is_same_v<T, float>) sky::JsonLine::appendFloat(out, v);
    else sky::JsonLine::appendDouble(out, v);
    return out;
}

TEST(TraceNumbers, LayoutOfTheShortestTextMatchesToChars) {
    // Ties between fixed and scientific, tiny and huge values, whole numbers past the digits
    // that matter, negative values.
    const float floats[] = {0.003f, 0.0001f, 0.00015f, 1e-5f, 123456.0f, 1234567.0f, 1e7f, 1e20f, -1.5f,
                            -132957288.0f, 3.4028235e38f, 1.17549435e-38f, 1.0f / 3.0f, 16.6666f, 0.1f};
    for (float v : floats) EXPECT_EQ(viaTrace(v), viaToChars(v)) << v;
    const double doubles[] = {216.2, 1.0 / 60.0, 1e-300, 1.7976931348623157e308, 3802214793939643269120.0, -0.125};
    for (double v : doubles) EXPECT_EQ(viaTrace(v), viaToChars(v)) << v;
}

TEST(TraceNumbers, RandomBitPatternsMatchToChars) {
    std::mt19937_64 rng(5);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        float f;
        const auto low = static_cast<std::uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(f) && f != 0) {
            ASSERT_EQ(viaTrace(f), viaToChars(f)) << "bits " << low;
        }
        if (std::isfinite(d) && d != 0) {
            ASSERT_EQ(viaTrace(d), viaToChars(d)) << "bits " << bits;
        }
    }
}

}  // namespace
