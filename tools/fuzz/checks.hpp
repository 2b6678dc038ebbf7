#pragma once
// What every case must show, whatever its input: a message that names where the fault is
// without echoing the input at length, and a trace whose every line is JSON.
#include <string>
#include <string_view>

namespace fuzz {

constexpr std::size_t kLongestMessage = 2048;

// kRefused when the message starts with `where` (or, given `orHolds`, names it further on
// that way) and is short; otherwise the failure code, with the reason on stderr.
int judgeMessage(std::string_view message, std::string_view where, std::string_view orHolds = {});

// Collects the first trace line that is not valid JSON.
class TraceCheck {
public:
    void line(std::string_view text);
    bool clean() const { return bad_.empty(); }
    const std::string& bad() const { return bad_; }

private:
    std::string bad_;
};

// Text for stderr, cut short.
std::string shortened(std::string_view text, std::size_t max = 300);

}  // namespace fuzz
