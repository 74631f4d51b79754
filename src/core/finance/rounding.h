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
// integer: the x87 conversion of v itself switches the rounding mode, and the library's truncl
// saves and restores the whole x87 environment around that. The double nearest v truncates to
// the same whole number unless rounding v to it crossed one, which is rare and mended.
inline std::int64_t TruncatedToInteger(long double v) {
    std::int64_t whole = static_cast<std::int64_t>(static_cast<double>(v));
    const long double back = static_cast<long double>(whole);
    if (v >= 0 ? back > v : back < v) {
        whole += v >= 0 ? -1 : 1;
    }
    return whole;
}

}  // namespace qv
