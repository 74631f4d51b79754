#pragma once

#include <cmath>
#include <cstdint>

#include "core/finance/finance_errors.h"

namespace qv {

// The smallest figure a row holds, one ten-thousandth: a figure nearer zero is none.
inline constexpr double kRowUnit = 0.0001;
// A cent as a row figure.
inline constexpr double kOneCentFigure = 0.01;

// Row figures are whole ten-thousandths held in doubles, so rounding in double precision (ties
// to even, as Money rounds) only removes the binary representation error. The flexible
// schedules use these instead of Money because every row takes a score of conversions.
inline std::int64_t ToRowCount(double units) {
    const double scaled = units * 10000.0;
    if (!(std::fabs(scaled) < 9.2e18)) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    const double half = scaled < 0.0 ? -0.5 : 0.5;
    std::int64_t nearest = static_cast<std::int64_t>(scaled + half);
    if (static_cast<double>(nearest) - scaled == half && (nearest & 1) != 0) {
        nearest -= scaled < 0.0 ? -1 : 1;
    }
    return nearest;
}

inline double FromRowCount(std::int64_t tenThousandths) {
    return static_cast<double>(tenThousandths) / 10000.0;
}

// Adds a count of ten-thousandths to a row's figure.
inline void AddToRow(double& field, std::int64_t amount) {
    field = FromRowCount(ToRowCount(field) + amount);
}

}  // namespace qv
