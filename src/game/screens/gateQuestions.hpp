#pragma once
// The sums the grown-ups' door asks, each drawn in words on its own picture (frame of the
// "ui" collection). Words, not digits: a child who cannot read yet cannot copy the answer,
// every answer has two digits, and the first digit differs from sum to sum, so that one
// lucky tap is never enough.
#include <array>
#include <string_view>

namespace game {

struct GateQuestion {
    std::string_view frame;
    int answer;
};

inline constexpr std::array<GateQuestion, 9> kGateQuestions{{
    {"gateSum1", 12},  // seven plus five
    {"gateSum2", 25},  // nineteen plus six
    {"gateSum3", 33},  // twenty plus thirteen
    {"gateSum4", 48},  // thirty plus eighteen
    {"gateSum5", 56},  // forty plus sixteen
    {"gateSum6", 64},  // fifty plus fourteen
    {"gateSum7", 77},  // sixty plus seventeen
    {"gateSum8", 81},  // seventy plus eleven
    {"gateSum9", 89},  // eighty plus nine
}};

}  // namespace game
