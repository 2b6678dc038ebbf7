/*
 * Holds a number as 32-bit limbs, lowest first, in a fixed array, with size_ counting the limbs in
 * use. Arithmetic works in place and ends in trim(), so the top limb in use is nonzero and size_
 * alone tells zero, length and rough magnitude. The wide divide is built from shiftLeft, compare,
 * subtract and shiftRightOne.
 */
#pragma once
// An unsigned integer of up to 1280 bits: wide enough to hold any double exactly, scaled by the
// power of ten that brings its shortest decimal digits into reach. Only what exact number
// printing needs: shifts, small factors, subtraction and a quotient that fits in 64 bits.
#include <array>
#include <cstdint>
#include <stdexcept>

namespace sky {

class WideUnsigned {
public:
    explicit WideUnsigned(std::uint64_t v = 0) {
        limb_[0] = static_cast<std::uint32_t>(v);
        limb_[1] = static_cast<std::uint32_t>(v >> 32);
        size_ = limb_[1] ? 2 : limb_[0] ? 1 : 0;
    }

    bool isZero() const { return size_ == 0; }

    int bitLength() const {
        if (size_ == 0) return 0;
        // Full limbs below the top count 32 each: limbs {0, 5} give 32 + 3 = 35.
        int bits = 32 * (size_ - 1);
        for (std::uint32_t top = limb_[size_ - 1]; top; top >>= 1) ++bits;
        return bits;
    }

    WideUnsigned& shiftLeft(int bits) {
        const int whole = bits / 32, part = bits % 32;
        if (size_ == 0) return *this;
        grow(size_ + whole + 1);
        // Goes from the top down so that no limb is overwritten before it is read. The upper half
        // is ORed into a limb that is either still zero or was just written by the previous step.
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t v = static_cast<std::uint64_t>(limb_[i]) << part;
            limb_[i + whole + 1] |= static_cast<std::uint32_t>(v >> 32);
            limb_[i + whole] = static_cast<std::uint32_t>(v);
        }
        for (int i = 0; i < whole; ++i) limb_[i] = 0;
        size_ += whole + 1;
        trim();
        return *this;
    }

    WideUnsigned& shiftRightOne() {
        // Goes upward, so limb i + 1 still has its old low bit when that bit moves down.
        for (int i = 0; i < size_; ++i) limb_[i] = (limb_[i] >> 1) | (i + 1 < size_ ? limb_[i + 1] << 31 : 0);
        trim();
        return *this;
    }

    WideUnsigned& multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            // Cannot overflow: the largest product plus the largest carry is (2^32 - 1) * 2^32.
            const std::uint64_t v = static_cast<std::uint64_t>(limb_[i]) * factor + carry;
            limb_[i] = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry) {
            grow(size_ + 1);
            limb_[size_++] = static_cast<std::uint32_t>(carry);
        }
        trim();
        return *this;
    }

    WideUnsigned& multiplyByPowerOfTen(int exponent) {
        // 10^9 is the largest power of ten that fits a limb; exponent 20 becomes 10^9 twice, then
        // 100. The exponent must not be negative.
        for (; exponent >= 9; exponent -= 9) multiply(1000000000u);
        static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        return multiply(kSmall[exponent]);
    }

    // *this -= other, where other is not larger.
    WideUnsigned& subtract(const WideUnsigned& other) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            std::int64_t v = static_cast<std::int64_t>(limb_[i]) - (i < other.size_ ? other.limb_[i] : 0) - borrow;
            borrow = v < 0;
            // A negative v borrows 2^32 from the next limb: {0, 1} minus {1} gives 0xffffffff,
            // then 1 - 0 - 1 = 0, which trim() drops.
            limb_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
        }
        trim();
        return *this;
    }

    // The remainder by a small divisor; *this becomes the quotient.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t v = (rest << 32) | limb_[i];
            // rest stays below divisor, so this quotient fits in 32 bits.
            limb_[i] = static_cast<std::uint32_t>(v / divisor);
            rest = v % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }

    // The quotient by divisor, which must fit in 64 bits; *this becomes the remainder.
    std::uint64_t divide(const WideUnsigned& divisor) {
        const int shift = bitLength() - divisor.bitLength();
        if (shift < 0) return 0;
        if (shift > 63) throw std::overflow_error("WideUnsigned: quotient wider than 64 bits");
        WideUnsigned step = divisor;
        step.shiftLeft(shift);
        std::uint64_t quotient = 0;
        // step is the divisor times 2^bit. For 13 / 3 the shift is 2: 12 fits and leaves 1, then 6
        // and 3 do not, so the quotient is 4 and the remainder 1.
        for (int bit = shift; bit >= 0; --bit) {
            if (compare(*this, step) >= 0) {
                subtract(step);
                quotient |= std::uint64_t{1} << bit;
            }
            step.shiftRightOne();
        }
        return quotient;
    }

    friend int compare(const WideUnsigned& a, const WideUnsigned& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
        return 0;
    }

private:
    static constexpr int kLimbs = 40;

    void grow(int size) {
        if (size > kLimbs) throw std::overflow_error("WideUnsigned: more than 1280 bits");
    }
    void trim() {
        while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
    }

    // Limbs from size_ upward are kept at zero, which shiftLeft() relies on.
    std::array<std::uint32_t, kLimbs> limb_{};
    int size_ = 0;
};

}  // namespace sky
