#pragma once

#include <cstdint>

#include "core/finance/money.h"

namespace qv {

// The schedules keep their sums as counts of ten-thousandths so that cents add up exactly over
// thousands of periods; the records hold the same figures as doubles.
inline constexpr std::int64_t kOneCent = 100;

inline std::int64_t ToTenThousandths(long double units) {
    return Money::FromReal(units).TenThousandths();
}

// Sums and differences of ten-thousandths; FinanceError::Rounding when one cannot be held.
inline std::int64_t Plus(std::int64_t a, std::int64_t b) {
    return SumOf(Money::FromTenThousandths(a), Money::FromTenThousandths(b)).TenThousandths();
}

inline std::int64_t Minus(std::int64_t a, std::int64_t b) {
    return DifferenceOf(Money::FromTenThousandths(a), Money::FromTenThousandths(b))
        .TenThousandths();
}

inline double ToUnits(std::int64_t tenThousandths) {
    return Money::FromTenThousandths(tenThousandths).ToDouble();
}

}  // namespace qv
