#pragma once

namespace qv {

// Year bases of the compound and simple interest calculator, by combo index.
inline constexpr int kYearActual360 = 0;
inline constexpr int kYearActual365 = 1;

// An amount left to grow for a number of days at an annual rate.
struct InterestTerms {
    long double amount = 0.0L;
    int days = 0;
    long double annualPercent = 0.0L;
    int compounding = 0;  // compounding combo index, 0 "Continuous" .. 11 "Simple"
    int yearBasis = kYearActual360;
};

struct InterestGrowth {
    long double interest = 0.0L;
    long double futureValue = 0.0L;
    long double yieldPercent = 0.0L;      // the annual percentage yield
    long double dailyRatePercent = 0.0L;  // the daily periodic rate
};

// Grows the amount day by day (or continuously) under the chosen compounding; the interest and
// future value are rounded to cents. With no days or no amount there is no growth to take a
// yield from: the yield and the daily rate are then 0. Raises the finance and loan errors of
// the rate conversion and of rounding.
InterestGrowth GrowByDays(const InterestTerms& terms);

}  // namespace qv
