/*
 * Turns reals into exact counts of ten-thousandths and adds or subtracts counts, raising
 * FinanceError::Rounding whenever a result is not finite or leaves the 64-bit range.
 */
#include "core/finance/money.h"

#include <cmath>

#include "core/finance/finance_errors.h"

namespace qv {

long double RoundHalfEven(long double x) {
    const long double below = std::floor(x);
    const long double excess = x - below;
    if (excess > 0.5L) {
        return below + 1.0L;
    }
    if (excess < 0.5L) {
        return below;
    }
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3)
    // gives -2.
    return std::fmod(below, 2.0L) == 0.0L ? below : below + 1.0L;
}

Money Money::FromReal(long double units) {
    // Anything at or beyond 2^63 ten-thousandths cannot be held.
    constexpr long double kLimit = 9223372036854775807.0L;
    const long double scaled = units * 10000.0L;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kLimit) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    // Rounding rather than truncating keeps 1.2345 at 12345 even when its product lands just under
    // 12345.
    return Money(static_cast<std::int64_t>(RoundHalfEven(scaled)));
}

Money SumOf(Money a, Money b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.TenThousandths(), b.TenThousandths(), &sum)) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    return Money::FromTenThousandths(sum);
}

Money DifferenceOf(Money a, Money b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.TenThousandths(), b.TenThousandths(), &difference)) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    return Money::FromTenThousandths(difference);
}

}  // namespace qv
