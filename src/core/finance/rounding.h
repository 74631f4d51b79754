#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

// Rounds x to `decimals` decimals the way its fixed-point text would show it: half away from
// zero, decided on the value's 18-significant-digit decimal expansion. Raises
// FinanceError::Rounding when x has no such text (NaN or infinity).
long double RoundDecimalText(int decimals, long double x);

// Rounds x to k decimals. With roundHalfEven the tie goes to the even neighbour; otherwise a
// dropped part of at least half a unit of the last kept decimal (allowing for the binary
// representation: 1e-9 of a unit, or 1e-15 of x where that is more, so 1.005 and
// 394,894.165 count as ties) rounds away from zero. Raises
// FinanceError::Rounding when x is NaN or infinite.
long double RoundDigits(int k, bool roundHalfEven, long double x);

// A dropped part this close below one half of the last kept unit is a tie written in binary.
// Figures reach the rounding through doubles, each off its decimal value by up to a few parts
// in 10^16 of its size, so the slack grows with the magnitude: 393,255.60 held in a double is
// 2.3e-11 short, which a fixed slack would read as below the tie of its interest.
inline constexpr long double kHalfUnitSlack = 1e-9L;
inline constexpr long double kRelativeTieSlack = 1e-15L;

// std::trunc without a rounding-mode switch: the library's truncl saves and restores the whole
// x87 environment around one, which cost a third of every schedule row. From 2^63 on every
// long double is a whole number; below it, adding and taking away 2^63 leaves a whole number
// next to |v| in any rounding mode, one too many when the addition rounded up.
inline long double TruncateExtended(long double v) {
    constexpr long double kWholeFrom = 9223372036854775808.0L;
    const long double magnitude = std::fabs(v);
    if (!(magnitude < kWholeFrom)) {
        return v;
    }
    long double whole = (magnitude + kWholeFrom) - kWholeFrom;
    if (whole > magnitude) {
        whole -= 1.0L;
    }
    return std::signbit(v) ? -whole : whole;
}

// The decision of RoundDigits on the part `dropped` left below the kept units of x times scale:
// 1 or -1 when it reaches one half less the tie slack and rounds the kept units away from zero
// (up or down), else 0.
inline int AwayFromZeroStep(long double x, long double scale, long double dropped) {
    const long double slack = std::max(kHalfUnitSlack, std::fabs(x) * scale * kRelativeTieSlack);
    // Whether it rounds away goes one way or the other at random from row to row: worked out as
    // a number, not as a branch the processor would guess wrong half the time.
    const int away = static_cast<int>(!(std::fabs(dropped) < 0.5L - slack));
    return away * (dropped > 0 ? 1 : -1);
}

// std::trunc of v as an integer, for |v| < 2^32, through the conversion of a double to an
// integer, which needs no rounding-mode switch either, and without a branch that goes one way
// or the other at random: the double nearest v truncates to the same whole number unless
// rounding v to it crossed one, which is rare and mended.
inline std::int64_t TruncatedToInteger(long double v) {
    std::int64_t whole = static_cast<std::int64_t>(static_cast<double>(v));
    const long double back = static_cast<long double>(whole);
    if (v >= 0 ? back > v : back < v) {
        whole += v >= 0 ? -1 : 1;
    }
    return whole;
}

}  // namespace qv
