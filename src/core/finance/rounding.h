#pragma once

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

}  // namespace qv
