#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/finance/finance_errors.h"
#include "core/finance/rounding.h"
#include "core/schedule/ten_thousandths.h"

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

// ToRowCount(RoundDigits(2, false, x)): x rounded to the cent away from zero, as a count of
// ten-thousandths made from its whole units and cents as integers, so that a row's interest
// needs no division, no unpredictable branch and no long double passed through memory. Below
// 2^32 units that is exact, the errors of writing the rounded cents as a figure staying far
// below half a ten-thousandth; from there on, and for a value that is not finite, the figure is
// made.
inline std::int64_t RoundedCentsCount(long double x) {
    constexpr long double kCountedExactlyBelow = 4294967296.0L;
    if (!(std::fabs(x) < kCountedExactlyBelow)) {
        return ToRowCount(static_cast<double>(RoundDigits(2, false, x)));
    }
    constexpr long double kCentsPerUnit = 100.0L;
    constexpr std::int64_t kCountPerUnit = 10000;
    const std::int64_t whole = TruncatedToInteger(x);
    const long double y = (x - static_cast<long double>(whole)) * kCentsPerUnit;
    const std::int64_t cents = TruncatedToInteger(y);
    const int step = AwayFromZeroStep(x, kCentsPerUnit, y - static_cast<long double>(cents));
    return whole * kCountPerUnit + (cents + step) * kOneCent;
}

// RoundedCentsCount(FromRowCount(count) * (1 + i)) for a count of at least a cent, worked out
// in doubles from `centsFactor`, the double nearest (1 + i) / 100: the product in cents is within
// a few parts in 10^16 of the one in long doubles, so wherever it lies clearly away from the
// point where the rounding turns, both round alike. Nothing when it lies too near that point, or
// beyond the amounts counted exactly, for the long double rounding to decide. It saves a row's
// interest the long x87 chain of conversions on which the next row waits.
inline std::optional<std::int64_t> ClearlyRoundedCentsCount(std::int64_t count,
                                                            double centsFactor) {
    constexpr double kLargestCents = 4294967296.0 * 100.0;
    // Both products are within 4e-16 of their size from the exact one: twice as much again is
    // kept as doubt, and a little more for the smallest amounts.
    constexpr double kRelativeDoubt = 2e-15;
    constexpr double kLeastDoubt = 1e-12;
    const double cents = static_cast<double>(count) * centsFactor;
    if (count < kOneCent || !(cents < kLargestCents)) {
        return std::nullopt;
    }
    const auto whole = static_cast<std::int64_t>(cents);
    const double dropped = cents - static_cast<double>(whole);
    const double turn = 0.5 - std::max(static_cast<double>(kHalfUnitSlack),
                                       cents * static_cast<double>(kRelativeTieSlack));
    const double doubt = cents * kRelativeDoubt + kLeastDoubt;
    if (std::fabs(dropped - turn) <= doubt || dropped <= doubt || dropped >= 1.0 - doubt) {
        return std::nullopt;
    }
    return (whole + static_cast<std::int64_t>(dropped >= turn)) * kOneCent;
}

// Adds a count of ten-thousandths to a row's figure.
inline void AddToRow(double& field, std::int64_t amount) {
    field = FromRowCount(ToRowCount(field) + amount);
}

}  // namespace qv
