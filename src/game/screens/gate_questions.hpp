#pragma once
// The sums the grown-ups' door asks, each drawn in words on its own picture (frame of the
// "gate" collection). Words, not digits: a child who cannot read yet cannot copy the answer.
// Every answer has four digits, no digit twice, so that no tap counts twice (a double tap on
// one key is always wrong), and the first digits differ from sum to sum, so that nothing about
// the answer is the same from one opening to the next.
#include <array>
#include <string_view>

namespace game {

struct GateQuestion {
    std::string_view frame;
    int answer;
};

inline constexpr int kGateAnswerDigits = 4;

inline constexpr std::array<GateQuestion, 12> kGateQuestions{{
    {"gateSum1", 1984},   // nineteen hundred plus eighty-four
    {"gateSum2", 2351},   // twenty-three hundred plus fifty-one
    {"gateSum3", 3726},   // thirty-seven hundred plus twenty-six
    {"gateSum4", 4159},   // forty-one hundred plus fifty-nine
    {"gateSum5", 5263},   // fifty-two hundred plus sixty-three
    {"gateSum6", 6814},   // sixty-eight hundred plus fourteen
    {"gateSum7", 7592},   // seventy-five hundred plus ninety-two
    {"gateSum8", 8347},   // eighty-three hundred plus forty-seven
    {"gateSum9", 9671},   // ninety-six hundred plus seventy-one
    {"gateSum10", 1473},  // fourteen hundred plus seventy-three
    {"gateSum11", 2965},  // twenty-nine hundred plus sixty-five
    {"gateSum12", 4682},  // forty-six hundred plus eighty-two
}};

}  // namespace game
