#pragma once

#include <algorithm>
#include <cmath>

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

// y, which is x times scale less its whole units, rounded to a whole number away from zero
// when its dropped part reaches one half less the tie slack: the decision of RoundDigits.
inline long double KeptUnitsAwayFromZero(long double x, long double scale, long double y) {
    const long double kept = TruncateExtended(y);
    const long double dropped = y - kept;
    const long double slack = std::max(kHalfUnitSlack, std::fabs(x) * scale * kRelativeTieSlack);
    if (std::fabs(dropped) < 0.5L - slack) {
        return kept;
    }
    return dropped > 0 ? kept + 1.0L : kept - 1.0L;
}

// RoundDigits(k, false, x) for finite x and k >= 1 (scale 10^k) before its last division: the
// whole part of x, and the k decimals kept after the point as a whole number of 10^-k. The
// rounded value is Whole + Kept / scale. Inline, so that a caller that wants the kept units as
// a count needs neither that division nor a long double passed through memory.
struct TKeptDecimals {
    long double Whole = 0.0L;
    long double Kept = 0.0L;
};

inline TKeptDecimals KeepDecimalsAwayFromZero(long double scale, long double x) {
    const long double whole = TruncateExtended(x);
    return {whole, KeptUnitsAwayFromZero(x, scale, (x - whole) * scale)};
}

}  // namespace qv
