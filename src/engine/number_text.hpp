#pragma once
// Numbers as text, the same with every standard library: the trace's floats in their shortest
// form that reads back exactly, and numbers read from the simulator's scripts.
//
// The text is the one the desktop build's library has always written for the trace: the
// fewest significant digits that read back to the same value (the closest such digits when
// there is a choice, an even last digit on a tie), written plainly or with an exponent
// ("1e-07", "3e+38"), whichever is shorter, plainly on a tie; a whole number written plainly
// shows its exact value.
#include <optional>
#include <string>
#include <string_view>

namespace sky {

void appendShortest(std::string& out, float v);
void appendShortest(std::string& out, double v);

template <class T>
std::string shortestText(T v) {
    std::string s;
    appendShortest(s, v);
    return s;
}

// A decimal number ("-12", "0.5", ".5", "3.", "1e-3", "inf", "nan"), the whole text and nothing
// else: no spaces, no leading '+', no hexadecimal.
std::optional<float> parseFloat(std::string_view text);

}  // namespace sky
