// Numbers as text: the trace's shortest floats, pinned as the desktop has always written them,
// reading back exactly; and the script's numbers, read whole or refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/number_text.hpp"

namespace {

std::uint32_t bitsOf(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(NumberText, FloatsPrintTheirShortestDigitsPlainlyOrWithAnExponentWhicheverIsShorter) {
    const std::pair<float, const char*> kCases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {-1.5727801f, "-1.5727801"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {7.0f, "7"},
        {-40.0f, "-40"},
        {10000.0f, "10000"},  // as long as "1e+04": plainly
        {100000.0f, "1e+05"},
        {1234567.0f, "1234567"},
        {123456792.0f, "123456792"},  // plainly, with its exact digits, not "123456790"
        {16777217.0f, "16777216"},
        {1e10f, "1e+10"},
        {3e38f, "3e+38"},
        {3.4028235e38f, "3.4028235e+38"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {1e-7f, "1e-07"},
        {1.17549435e-38f, "1.1754944e-38"},  // the smallest normal
        {1e-45f, "1e-45"},                   // the smallest denormal
        {0x1p33f, "8589934592"},             // plainly and exactly, though "8.589935e+09" reads back
        {0x1p-30f, "9.313226e-10"},          // a power of two: the neighbour below is nearer
    };
    for (const auto& [v, text] : kCases) EXPECT_EQ(sky::shortestText(v), text) << std::hexfloat << v;
}

TEST(NumberText, DoublesPrintTheirShortestDigitsToo) {
    const std::pair<double, const char*> kCases[] = {
        {0.1, "0.1"},
        {0.3, "0.3"},
        {-1234.5678, "-1234.5678"},
        {1e23, "1e+23"},
        {123456789012345680.0, "123456789012345680"},
        {9007199254740993.0, "9007199254740992"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {5e-324, "5e-324"},
    };
    for (const auto& [v, text] : kCases) EXPECT_EQ(sky::shortestText(v), text) << std::hexfloat << v;
}

TEST(NumberText, EveryKindOfFloatReadsBackExactly) {
    // A stride through all finite bit patterns: denormals, every exponent, both signs.
    constexpr std::uint32_t kStride = 40009;
    for (std::uint64_t sign : {0u, 0x80000000u}) {
        for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += kStride) {
            const std::uint32_t pattern = static_cast<std::uint32_t>(bits | sign);
            float v;
            std::memcpy(&v, &pattern, sizeof v);
            const std::string text = sky::shortestText(v);
            const auto back = sky::parseFloat(text);
            ASSERT_TRUE(back) << text;
            ASSERT_EQ(bitsOf(*back), pattern) << text;
        }
    }
}

TEST(NumberText, ScriptNumbersAreReadWholeOrRefused) {
    const std::pair<const char*, float> kGood[] = {
        {"-12", -12.0f}, {"0.5", 0.5f}, {".5", 0.5f}, {"3.", 3.0f}, {"1e-3", 0.001f}, {"2E+2", 200.0f},
        {"0.1", 0.1f},   {"-0", -0.0f}, {"16777217", 16777216.0f}, {"1e-45", 1e-45f},
    };
    for (const auto& [text, v] : kGood) {
        const auto read = sky::parseFloat(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(bitsOf(*read), bitsOf(v)) << text;
    }
    EXPECT_TRUE(std::isinf(*sky::parseFloat("inf")));
    EXPECT_TRUE(std::isnan(*sky::parseFloat("NaN")));
    for (const char* bad : {"", "+1", " 1", "1 ", "0x10", "1e", "e3", "-", ".", "1.2.3", "1,5", "abc", "1e50", "1e-50"})
        EXPECT_FALSE(sky::parseFloat(bad)) << '"' << bad << '"';
}

}  // namespace
