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

inline double ToUnits(std::int64_t tenThousandths) {
    return Money::FromTenThousandths(tenThousandths).ToDouble();
}

}  // namespace qv
