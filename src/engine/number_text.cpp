#include "engine/number_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/wide_unsigned.hpp"

namespace sky {

namespace {

// value = digits * 10^exponent
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// A positive finite value as mantissa * 2^exponent, with the gaps to its neighbours.
struct Binary {
    std::uint64_t mantissa = 0;
    int exponent = 0;
    bool narrowBelow = false;  // a power of two: the value below is half as far as the one above
};

template <class T>
Binary decompose(T v) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    constexpr int kFraction = std::numeric_limits<T>::digits - 1;
    constexpr int kBias = std::numeric_limits<T>::max_exponent - 1;
    Bits bits;
    std::memcpy(&bits, &v, sizeof bits);
    const std::uint64_t fraction = bits & ((Bits{1} << kFraction) - 1);
    const int biased = static_cast<int>((bits >> kFraction) & ((Bits{1} << (sizeof(T) * 8 - 1 - kFraction)) - 1));
    if (biased == 0) return {fraction, 1 - kBias - kFraction, false};
    return {fraction | (std::uint64_t{1} << kFraction), biased - kBias - kFraction, fraction == 0 && biased > 1};
}

// Where the multiples of 10^k stand around the value, on the exact numbers.
struct Probe {
    std::uint64_t below = 0;  // the multiple at or below the value, divided by 10^k
    bool belowReads = false;  // it reads back as the value
    bool aboveReads = false;  // so does the next multiple up
    int closer = 0;           // < 0: the one below is closer, > 0: the one above, 0: a tie
};

// Everything is counted in quarters of the value's last binary place, so that the halfway
// points to both neighbours are whole numbers: the value is 4m, the reading interval runs from
// 4m - 2 (4m - 1 below a power of two) to 4m + 2, its ends included when m is even (reading
// rounds a tie to the even neighbour).
Probe probe(const Binary& b, int k) {
    const int quarterExponent = b.exponent - 2;
    WideUnsigned value(4 * b.mantissa), gapBelow(b.narrowBelow ? 1 : 2), gapAbove(2), step(1);
    if (quarterExponent >= 0) {
        value.shiftLeft(quarterExponent);
        gapBelow.shiftLeft(quarterExponent);
        gapAbove.shiftLeft(quarterExponent);
    } else {
        step.shiftLeft(-quarterExponent);
    }
    if (k >= 0) {
        step.multiplyByPowerOfTen(k);
    } else {
        value.multiplyByPowerOfTen(-k);
        gapBelow.multiplyByPowerOfTen(-k);
        gapAbove.multiplyByPowerOfTen(-k);
    }
    const bool ends = b.mantissa % 2 == 0;
    Probe p;
    WideUnsigned& rest = value;  // value - below * 10^k once divided
    p.below = value.divide(step);
    WideUnsigned toAbove = step;
    toAbove.subtract(rest);
    const int low = compare(rest, gapBelow), high = compare(toAbove, gapAbove);
    p.belowReads = low < 0 || (ends && low == 0);
    p.aboveReads = high < 0 || (ends && high == 0);
    p.closer = -compare(toAbove, rest);
    return p;
}

bool reads(const Probe& p) { return p.belowReads || p.aboveReads; }

// The fewest digits that read back as the value: the largest k for which some multiple of 10^k
// reads back, and of the (at most two) candidates next to the value, the closer.
Decimal shortestDigits(const Binary& b) {
    // A whole number below 2^digits has neighbours at most 1 away, so it reads back only as
    // itself: its digits are its own.
    if (b.exponent <= 0 && b.exponent > -64 && (b.mantissa & ((std::uint64_t{1} << -b.exponent) - 1)) == 0) {
        Decimal d{b.mantissa >> -b.exponent, 0};
        while (d.digits % 10 == 0) {
            d.digits /= 10;
            ++d.exponent;
        }
        return d;
    }
    // A first guess from the width of the interval (2^exponent, or three quarters of it), made
    // right by probing.
    int k = static_cast<int>(std::floor(b.exponent * 0.30102999566398120));
    Probe p = probe(b, k);
    while (!reads(p)) p = probe(b, --k);
    for (Probe up = probe(b, k + 1); reads(up); up = probe(b, k + 1)) {
        p = up;
        ++k;
    }
    bool takeAbove;
    if (p.belowReads && p.aboveReads) takeAbove = p.closer > 0 || (p.closer == 0 && p.below % 2 == 1);
    else takeAbove = p.aboveReads;
    return {p.below + (takeAbove ? 1 : 0), k};
}

// The exact value of a whole number, in decimal.
std::string wholeNumber(const Binary& b) {
    if (b.exponent <= 0) return std::to_string(b.mantissa >> -b.exponent);
    WideUnsigned v(b.mantissa);
    v.shiftLeft(b.exponent);
    std::string reversed;
    do reversed += static_cast<char>('0' + v.divide(10u));
    while (!v.isZero());
    return {reversed.rbegin(), reversed.rend()};
}

template <class T>
void append(std::string& out, T v) {
    if (std::signbit(v)) out += '-';
    if (std::isnan(v)) {
        out += "nan";
        return;
    }
    if (std::isinf(v)) {
        out += "inf";
        return;
    }
    if (v == 0) {
        out += '0';
        return;
    }
    const Binary b = decompose(std::fabs(v));
    const Decimal d = shortestDigits(b);
    const std::string digits = std::to_string(d.digits);
    const int n = static_cast<int>(digits.size());
    const int point = d.exponent + n - 1;  // the power of ten of the first digit
    const int exponentDigits = std::abs(point) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    const int plainLength = d.exponent >= 0 ? point + 1 : point >= 0 ? n + 1 : n + 1 - point;
    if (plainLength <= scientificLength) {
        if (d.exponent >= 0) {
            out += wholeNumber(b);
        } else if (point >= 0) {
            out.append(digits, 0, static_cast<std::size_t>(point + 1));
            out += '.';
            out.append(digits, static_cast<std::size_t>(point + 1));
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-point - 1), '0');
            out += digits;
        }
        return;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += point < 0 ? "e-" : "e+";
    const std::string e = std::to_string(std::abs(point));
    if (e.size() < 2) out += '0';
    out += e;
}

bool isDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

bool isWord(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    auto same = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if ((s[i] | 0x20) != word[i]) return false;
        return true;
    };
    return same("inf") || same("infinity") || same("nan");
}

}  // namespace

void appendShortest(std::string& out, float v) { append(out, v); }
void appendShortest(std::string& out, double v) { append(out, v); }

std::optional<float> parseFloat(std::string_view text) {
    if (!isDecimal(text) && !isWord(text)) return std::nullopt;
    // The C library rounds decimal text to the nearest float on every platform; the game never
    // changes the "C" locale, so the decimal point is '.'. A number too large for a float, or
    // too small to be anything but zero, is no number.
    const std::string copy(text);
    errno = 0;
    const float v = std::strtof(copy.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return std::nullopt;
    return v;
}

}  // namespace sky
