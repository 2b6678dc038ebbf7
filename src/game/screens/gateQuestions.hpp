#pragma once
// The sums the grown-ups' door asks, each drawn in words on its own picture (frame of the
// "ui" collection). Words, not digits: a child who cannot read yet cannot copy the answer,
// and every answer has two digits so that one lucky tap is never enough.
#include <array>
#include <string_view>

namespace game {

struct GateQuestion {
    std::string_view frame;
    int answer;
};

inline constexpr std::array<GateQuestion, 6> kGateQuestions{{
    {"gateSum1", 12},  // seven plus five
    {"gateSum2", 14},  // eight plus six
    {"gateSum3", 13},  // nine plus four
    {"gateSum4", 11},  // six plus five
    {"gateSum5", 16},  // eight plus eight
    {"gateSum6", 15},  // seven plus eight
}};

}  // namespace game
